// Reading one line of a BAT as cmd reads it: its first word, whether it is
// a comment, its words, and the redirections it makes. These serve the
// checks; the directives are Jw_cad's reading (bat_file.h).
#ifndef JWKEYS_BAT_CMD_LINE_H_
#define JWKEYS_BAT_CMD_LINE_H_

#include <string>
#include <string_view>
#include <vector>

namespace jwkeys {

// True for a blank or a tab.
bool IsCmdBlank(char16_t c);

// s with ASCII letters in upper case.
std::u16string UpperAscii(std::u16string_view s);

// The first word of a line in upper case ASCII, after leading blanks and
// "@": "REM", "START", "JWKEYS.EXE", ...; a word with a non-ASCII
// character ends in '?' there.
std::string FirstWord(std::u16string_view line);

// True for a comment line: REM (in any case) or "::".
bool IsCommentLine(std::u16string_view line);

// The words of s between blanks.
std::vector<std::u16string_view> BlankWords(std::u16string_view s);

}  // namespace jwkeys

#endif  // JWKEYS_BAT_CMD_LINE_H_
