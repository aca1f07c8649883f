// What "jwc info" says about the lines of an exchange file beyond the model:
// whether a "file=" line came at all, and which lines the reader takes no
// notice of. TJGdata drops such lines silently, as Jw_cad's own tools do;
// an author checking a file wants to see them. The lines are looked at a
// second time, each line's first field and number of fields classified by
// the reader's rules.
#ifndef JWKEYS_TOOLS_JWC_INFO_LINES_H_
#define JWKEYS_TOOLS_JWC_INFO_LINES_H_

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace jwkeys {

// Lines not read that share a first field.
struct UnreadLines {
  std::u16string code;  // the first field; "" for lines that begin with a number
  int count = 0;
  int first_line = 0;  // 1-based
};

struct LineSurvey {
  bool file_line = false;  // a line the reader took as "file=", empty or not
  int unread = 0;          // lines not read in all
  // In the order of their first line; a first field longer than 20 units is
  // cut and ends in "…". At most 50 first fields are told apart: the lines
  // of further ones are counted in other_codes.
  std::vector<UnreadLines> by_code;
  int other_codes = 0;
};

// Adds line number `number` (1-based) to *survey. A line is not read when
// no row of the reader's table takes it: its code is unknown and it has not
// exactly four fields, or it has too few or too many fields for its code,
// or it is an indicated point whose number is not 1 to 99. Empty lines, lines
// of blanks and "hq" (which Jw_cad writes first) are not counted.
void SurveyLine(std::u16string_view line, int number, LineSurvey* survey);
void SurveyLine(std::string_view ascii_line, int number, LineSurvey* survey);

// Reads the file at path as the reader does (byte-order mark, line breaks)
// and surveys every line. False when the file cannot be read.
bool SurveyFile(Platform& platform, const std::u16string& path, LineSurvey* survey);

}  // namespace jwkeys

#endif  // JWKEYS_TOOLS_JWC_INFO_LINES_H_
