#include "bat/cmd_line.h"

namespace jwkeys {

bool IsCmdBlank(char16_t c) { return c == u' ' || c == u'\t'; }

namespace {

// c with an ASCII letter in upper case, as cmd compares its words.
char16_t UpperAsciiChar(char16_t c) {
  return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

// Where the first word of line starts: after leading blanks and "@".
std::size_t FirstWordStart(std::u16string_view line) {
  std::size_t i = 0;
  while (i < line.size() && (IsCmdBlank(line[i]) || line[i] == u'@')) ++i;
  return i;
}

}  // namespace

std::u16string UpperAscii(std::u16string_view s) {
  std::u16string u(s);
  for (char16_t& c : u) c = UpperAsciiChar(c);
  return u;
}

std::u16string_view AfterFirstWord(std::u16string_view line) {
  std::size_t i = FirstWordStart(line);
  while (i < line.size() && !IsCmdBlank(line[i])) ++i;
  while (i < line.size() && IsCmdBlank(line[i])) ++i;
  return line.substr(i);
}

std::string FirstWord(std::u16string_view line) {
  std::size_t i = FirstWordStart(line);
  std::string word;
  for (; i < line.size() && !IsCmdBlank(line[i]); ++i) {
    const char16_t c = UpperAsciiChar(line[i]);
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

std::vector<Redirection> Redirections(std::u16string_view s) {
  std::vector<Redirection> found;
  bool quoted = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    if (c == u'"') quoted = !quoted;
    if (quoted || (c != u'>' && c != u'<')) continue;
    Redirection r;
    r.from = i;
    r.output = c == u'>';
    if (i > 0 && s[i - 1] >= u'0' && s[i - 1] <= u'9' && (i == 1 || IsCmdBlank(s[i - 2]))) {
      r.from = i - 1;
      r.handle = s[i - 1] - u'0';
    }
    std::size_t j = i + 1;
    if (r.output && j < s.size() && s[j] == u'>') {
      r.append = true;
      ++j;
    }
    if (j < s.size() && s[j] == u'&') {
      const std::size_t start = j++;
      while (j < s.size() && s[j] >= u'0' && s[j] <= u'9') ++j;
      r.target = std::u16string(s.substr(start, j - start));
    } else {
      while (j < s.size() && IsCmdBlank(s[j])) ++j;
      bool in_quotes = false;
      for (; j < s.size() && (in_quotes || !(IsCmdBlank(s[j]) || s[j] == u'>' || s[j] == u'<' ||
                                             s[j] == u'&' || s[j] == u'|'));
           ++j) {
        if (s[j] == u'"') {
          in_quotes = !in_quotes;
        } else {
          r.target.push_back(s[j]);
        }
      }
    }
    r.to = j;
    found.push_back(r);
    i = j - 1;
  }
  return found;
}

std::u16string WithoutRedirections(std::u16string_view s) {
  std::u16string out;
  std::size_t at = 0;
  for (const Redirection& r : Redirections(s)) {
    out.append(s.substr(at, r.from - at));
    at = r.to;
  }
  out.append(s.substr(at));
  return out;
}

bool IsExchangeFileName(std::u16string_view target) {
  const std::u16string u = UpperAscii(target);
  if (!u.ends_with(u"JWC_TEMP.TXT")) return false;
  const std::size_t before = u.size() - 12;
  return before == 0 || u[before - 1] == u'\\' || u[before - 1] == u'/' || u[before - 1] == u':';
}

}  // namespace jwkeys
