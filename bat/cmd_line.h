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

// What follows the first word of line and the blanks after it ("a b" of
// "@rem  a b").
std::u16string_view AfterFirstWord(std::u16string_view line);

// True for a comment line: REM (in any case) or "::".
bool IsCommentLine(std::u16string_view line);

// The words of s between blanks.
std::vector<std::u16string_view> BlankWords(std::u16string_view s);

// A redirection on a line: ">", ">>", "2>", "<" with its target.
struct Redirection {
  std::size_t from = 0;   // where it starts (its handle digit, if written)
  std::size_t to = 0;     // one past its target
  int handle = -1;        // the digit written right before ">", -1 none
  bool output = true;     // ">" or ">>"; false for "<"
  bool append = false;    // ">>"
  std::u16string target;  // without quotes; "&1" for a handle
};

// The redirections of line, outside double quotes, in order. A digit is
// the redirection's handle only when a blank, or the line's start, stands
// before it, as cmd reads "echo 5>>f" ("5" is the handle) and "echo a5>>f"
// (it is not).
std::vector<Redirection> Redirections(std::u16string_view line);

// line without its redirections: what the command itself is given.
std::u16string WithoutRedirections(std::u16string_view line);

// True when a redirection's target names the exchange file, by any folder.
bool IsExchangeFileName(std::u16string_view target);

}  // namespace jwkeys

#endif  // JWKEYS_BAT_CMD_LINE_H_
