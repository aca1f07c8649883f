// A transformation BAT read whole, as Jw_cad and cmd read it: its encoding
// and lines, the memo Jw_cad's file list shows, and the directives with the
// menu section each belongs to. PlanFor says what Jw_cad does for one
// choice of the menu.
//
// Jw_cad takes a line as a directive when a "#" stands within its first
// nine bytes ("REM #jw", "rem #jw", "@REM #jw"; a "#" from the tenth byte on
// is text), from the first line on, up to "#e". In a menu BAT ("#hm | A |
// B |", or with a title before the first bar, "#hm【入力】 | A | B |") a
// section "#:N" holds the directives of item N and may end with its
// own "#e"; the next "#:M" opens another, and a "#" line after a closed
// section that opens none is text. The meaning of each directive is in
// bat/directives.h.
#ifndef JWKEYS_BAT_BAT_FILE_H_
#define JWKEYS_BAT_BAT_FILE_H_

#include <string>
#include <string_view>
#include <vector>

#include "bat/directives.h"
#include "platform/platform.h"

namespace jwkeys {

enum class BatEncoding {
  kShiftJis,        // no byte-order mark, every byte sequence valid Shift_JIS
  kUtf8Bom,         // UTF-8 with a byte-order mark
  kUtf8WithoutBom,  // valid UTF-8 with non-ASCII characters and no mark
  kNotShiftJis,     // neither: bytes that are not Shift_JIS
};

// Something worth telling the author, in both languages. line counts from
// 1; 0 when it concerns the BAT as a whole.
struct BatFinding {
  enum class Level {
    kError,    // Jw_cad refuses the BAT, or the transformation fails
    kWarning,  // works, but may surprise
  };
  int line = 0;
  Level level = Level::kError;
  std::string en;
  std::string ja;
};

struct BatLine {
  int number = 0;       // from 1
  std::string bytes;    // without the line break (and without a byte-order mark)
  std::u16string text;  // decoded in the BAT's encoding
};

struct Directive {
  int line = 0;  // 1-based line of the BAT
  DirectiveKind kind = DirectiveKind::kUnknown;
  int value = -1;         // N of #N, 0..4 of #hN, ht number, g0/g1, section number
  std::u16string text;    // the prompt / chain name / menu text; kPick: "ln", "ci", "ch"
  std::u16string prefix;  // #c/#f: the text after "/_" ("/R0:") put before the answer
  std::u16string title;   // #hm: the text before the first '|'
  std::vector<std::u16string> items;  // #hm: the menu items, as Jw_cad numbers them from 1
  int section = 0;        // the #:N section it belongs to (0: the common part before any #:N)
  std::u16string prompt;  // what Jw_cad shows when it asks (picks, options, #hN, #hc)
  std::u16string raw;     // the text after '#', trailing blanks removed
};

struct BatFile {
  BatEncoding encoding = BatEncoding::kShiftJis;
  int first_odd_line = 0;  // the first line with non-ASCII (UTF-8) or bad bytes; 0 none
  std::vector<BatLine> lines;
  // The first line, whatever it is, as Jw_cad's file list shows it: its
  // text after a leading "REM" ("@REM", "rem") and blanks.
  std::u16string memo;
  std::vector<Directive> directives;  // every directive line in order, with its section
  std::vector<std::u16string> menu;   // items of #hm (menu[0] is item 1), empty when no menu
  std::u16string menu_title;          // the text of #hm before its first '|'
  int menu_line = 0;                  // the line of #hm; 0 none
  int end_line = 0;                   // the line of the #e that ends the directives; 0 none
  // The directives Jw_cad does not know (kUnknown ones, errors) and known
  // ones with a note after them (warnings), as findings.
  std::vector<BatFinding> bad_directives;

  // Over the whole file, every section's directives together; PlanFor
  // gives what one choice of the menu asks.
  bool listed = false;  // #jw or #jww
  bool jww = false;
  bool cd = false;
  bool hf = false;
  bool gn = false;
  bool zs = false;
  bool hr = false;
  int selection = -1;                   // 0..4 from #h0..#h4; -1 when not given
  std::u16string prompt;                // #hc or the text after #hN
  std::u16string chain;                 // #h/NAME.BAT
  std::vector<int> points;              // the N of each #N, #N#, #N-, #Nln ..., in order
  std::vector<std::u16string> options;  // the prompt of each #c and #f, in order
};

// Reads the BAT's bytes. Lines end at LF (a CR before it is dropped). ansi
// decodes Shift_JIS (code page 932); UTF-8, with or without its mark, is
// decoded as UTF-8. Any bytes give a defined result.
BatFile ReadBatFile(std::string_view bytes, Platform& ansi);

// What Jw_cad does for one choice of the menu (item 1.. ; 0 when the BAT
// has no menu): the common directives plus those of section `item`, in order.
struct BatPlan {
  int menu_item = 0;
  bool listed = false, jww = false, cd = false, hf = false, gn = false, zs = false, hp = false,
       bz = false, repeat = false;
  int selection = -1;     // #h0..#h4, -1 not given
  std::u16string prompt;  // #hc / #hN text
  int text_kinds = 0;     // #htN, 0 none
  int group = -1;         // #g0/#g1, -1 none
  bool zz = false, zk = false, zw = false, zc = false;
  std::u16string chain;            // #h/NAME.BAT
  std::vector<Directive> picks;    // kPoint, kPointsMany, kPointMinus, kPick in asked order
  std::vector<Directive> options;  // kOption, kFile, kOptionAnd, kFileAnd in asked order
};
BatPlan PlanFor(const BatFile& bat, int menu_item);

}  // namespace jwkeys

#endif  // JWKEYS_BAT_BAT_FILE_H_
