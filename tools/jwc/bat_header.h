// A transformation BAT as Jw_cad reads it before it runs it: the encoding,
// the title its file chooser shows and the directive lines of the header.
//
// Jw_cad reads the BAT from its first line: the first REM line is the title;
// a line whose "#" lies within its first ten bytes is a directive, up to the
// line "REM #e"; a "#" further right is text. The BAT is Shift_JIS, or UTF-8
// when it starts with a byte-order mark.
//
// Directives modelled here, with their meaning to the run:
//   #jw #jww            the BAT is listed as a transformation (#jww: with
//                       fonts, free text kinds, block names, dimensions)
//   #cd                 the BAT's folder becomes the current one, and
//                       JWC_TEMP.TXT is written there
//   #hf                 the "file=" line with the drawing's path
//   #h0 .. #h4          how data is selected; #h0 selects and writes none
//   #hc<text>           a one-line prompt shown while selecting
//   #hr                 the transformation repeats
//   #h/<NAME.BAT>       another BAT runs next
//   #g0 #g1             current layer group or all
//   #gn #zz #zw #zs     layer states and names, attribute lines z1..z5,
//                       line widths, the paper size "hzs"
//   #0 .. #99<text>     a point to indicate, written as "hpN"
//   #c<text>            a start-up option asked for, passed as %1, %2, ...
//   #e                  the end of the header
// #g0/#g1, #zz and #zw are recognised but change nothing a run writes.
#ifndef JWKEYS_TOOLS_JWC_BAT_HEADER_H_
#define JWKEYS_TOOLS_JWC_BAT_HEADER_H_

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace jwkeys {

enum class BatEncoding {
  kShiftJis,        // no byte-order mark, every byte sequence valid Shift_JIS
  kUtf8Bom,         // UTF-8 with a byte-order mark
  kUtf8WithoutBom,  // valid UTF-8 with non-ASCII characters and no mark
  kNotShiftJis,     // neither: bytes that are not Shift_JIS
};

// Something worth telling the author, in both languages. line counts from 1;
// 0 when it concerns the BAT as a whole.
struct BatFinding {
  int line = 0;
  std::string en;
  std::string ja;
};

struct BatLine {
  int number = 0;       // from 1
  std::string bytes;    // without the line break (and without a byte-order mark)
  std::u16string text;  // decoded in the BAT's encoding
};

// A directive: the text after "#" to the end of its line, trailing blanks
// removed ("jww", "h0", "c倍率を入力", "e").
struct BatDirective {
  int line = 0;
  std::u16string text;
};

// The header as read, and the directives' meaning.
struct BatHeader {
  BatEncoding encoding = BatEncoding::kShiftJis;
  int first_odd_line = 0;  // the first line with non-ASCII (UTF-8) or bad bytes; 0 none
  std::vector<BatLine> lines;

  std::u16string title;                  // the first REM line's text
  int title_line = 0;                    // 0: no REM line
  std::vector<BatDirective> directives;  // in order, up to and with #e
  int end_line = 0;                      // the line of #e; 0 when missing

  bool listed = false;  // #jw or #jww
  bool jww = false;
  bool cd = false;
  bool hf = false;
  bool gn = false;
  bool zs = false;
  bool hr = false;
  int selection = -1;                      // 0..4 from #h0..#h4; -1 when not given
  std::u16string prompt;                   // #hc
  std::u16string chain;                    // #h/NAME.BAT
  std::vector<int> points;                 // the N of each #N, in order
  std::vector<std::u16string> options;     // the prompt of each #c, in order
  std::vector<BatFinding> bad_directives;  // unknown or out of range, with lines
};

// True when bytes are valid Shift_JIS (code page 932 without the bytes it
// maps to private-use characters: 0x80, 0xA0, 0xFD..0xFF).
bool IsShiftJis(std::string_view bytes);
// True when bytes are valid UTF-8.
bool IsUtf8(std::string_view bytes);

// Reads the BAT's bytes. Lines end at LF (a CR before it is dropped). ansi
// decodes Shift_JIS (code page 932).
BatHeader ReadBatHeader(std::string_view bytes, Platform& ansi);

// The first word of a line in upper case ASCII, after a leading "@":
// "REM", "START", "JWKEYS.EXE", ...
std::string FirstWord(std::u16string_view line);

// True for a comment line: REM or "::".
bool IsCommentLine(std::u16string_view line);

}  // namespace jwkeys

#endif  // JWKEYS_TOOLS_JWC_BAT_HEADER_H_
