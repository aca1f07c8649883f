// Jw_cad's side of a transformation after the BAT has ended: JWC_TEMP.TXT
// read back as Jw_cad reads it.
#ifndef JWKEYS_PLAY_READBACK_H_
#define JWKEYS_PLAY_READBACK_H_

#include <string>
#include <vector>

#include "platform/platform.h"

namespace jwkeys {

enum class ReadBackOutcome {
  kDone,        // Jw_cad takes the lines
  kNotRun,      // "hq" still first: 未実行, nothing changes
  kError,       // an "he" line: its message, nothing changes
  kMissing,     // the file is gone
  kUnreadable,  // it cannot be read
};

struct UnplacedLine {
  int number = 0;  // from 1
  std::u16string text;
};

inline constexpr std::size_t kMaxUnplaced = 100;

struct ReadBack {
  ReadBackOutcome outcome = ReadBackOutcome::kDone;
  std::u16string error;                 // the "he" message
  std::vector<std::u16string> notices;  // "h#" lines
  bool delete_selection = false;        // "hd"
  bool repeat = false;                  // "hr"
  std::u16string chain;                 // "h/NAME.BAT"
  int five_number_arcs = 0;             // "ci x y r start end", taken as arcs
  std::vector<UnplacedLine> unplaced;   // lines Jw_cad cannot place, the first kMaxUnplaced
  int unplaced_count = 0;               // all of them
  int line_count = 0;
  // Lines ending in a blank ("ci 0 0 5 " from "echo ci 0 0 5 >> JWC_TEMP.TXT")
  // that the library's reader drops for their empty last field; no source
  // says what Jw_cad does with them. Not among the unplaced; the first
  // kMaxUnplaced.
  std::vector<UnplacedLine> trailing_blank;
  int trailing_blank_count = 0;
  // Lines of an entity with a field where a number belongs that is no
  // number ("the line is drawn", "ci 1 1 abc"): almost always an author's
  // mistake. The library's reader takes such a field as 0 and the line goes
  // on to it; no source says what Jw_cad draws. The first kMaxUnplaced.
  std::vector<UnplacedLine> not_numbers;
  int not_number_count = 0;
  // The drawing lines (entities, attributes, settings) for the library's
  // reader, five-number arcs completed with flatness 1 and tilt 0.
  std::vector<std::u16string> drawing_lines;
};

// Sorts one line of the file (without its break) into r.
void ReadBackLine(std::u16string_view line, int number, ReadBack& r);

// Reads the file at path with the reader's encoding rules and sorts its
// lines. The outcome is kNotRun when the first line is still "hq", kError
// when an "he" line appears.
ReadBack ReadTempBack(Platform& platform, const std::u16string& path);

// ReadTempBack, the drawing lines written to lines_file (UTF-8 with a
// byte-order mark) as they come instead of kept in drawing_lines, so that a
// file of any size is read in bounded memory. False in *written when
// lines_file cannot be written.
ReadBack ReadTempBackInto(Platform& platform, const std::u16string& path,
                          const std::u16string& lines_file, bool* written);

}  // namespace jwkeys

#endif  // JWKEYS_PLAY_READBACK_H_
