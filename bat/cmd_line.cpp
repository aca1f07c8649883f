#include "bat/cmd_line.h"

namespace jwkeys {

bool IsCmdBlank(char16_t c) { return c == u' ' || c == u'\t'; }

std::u16string UpperAscii(std::u16string_view s) {
  std::u16string u(s);
  for (char16_t& c : u) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  return u;
}

std::string FirstWord(std::u16string_view line) {
  std::size_t i = 0;
  while (i < line.size() && (IsCmdBlank(line[i]) || line[i] == u'@')) ++i;
  std::string word;
  for (; i < line.size() && !IsCmdBlank(line[i]); ++i) {
    char16_t c = line[i];
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    if (c >= 0x80) return word + '?';
    word += static_cast<char>(c);
  }
  return word;
}

bool IsCommentLine(std::u16string_view line) {
  const std::string w = FirstWord(line);
  return w == "REM" || w.starts_with("::");
}

std::vector<std::u16string_view> BlankWords(std::u16string_view s) {
  std::vector<std::u16string_view> words;
  for (std::size_t i = 0; i < s.size();) {
    while (i < s.size() && IsCmdBlank(s[i])) ++i;
    std::size_t end = i;
    while (end < s.size() && !IsCmdBlank(s[end])) ++end;
    if (end > i) words.push_back(s.substr(i, end - i));
    i = end;
  }
  return words;
}

}  // namespace jwkeys
