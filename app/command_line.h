// Splitting the process command line into its items, the way Jw_cad's
// external transformations quote what they pass to jwkeys.exe.
#ifndef JWKEYS_APP_COMMAND_LINE_H_
#define JWKEYS_APP_COMMAND_LINE_H_

#include <string>
#include <vector>

namespace jwkeys {

// Splits a raw command line into its items; the first item is the program's
// own path. Characters U+0001 to U+0020 separate items. A double quote opens
// a quoted stretch that runs to the next double quote or to the end of the
// line; the quotes are dropped and the stretch may hold separators. Quoted
// and unquoted stretches that touch form one item. There is no escape
// character. A pair of double quotes where an item would begin is skipped
// like a separator, so an empty quoted item is not counted and the items
// behind it move up; a lone quote at the very end makes no item either.
// U+0000 ends the line.
std::vector<std::u16string> SplitCommandLine(const std::u16string& line);

}  // namespace jwkeys

#endif  // JWKEYS_APP_COMMAND_LINE_H_
