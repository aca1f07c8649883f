#include "tools/jwc/output.h"

#include <cstdio>

#include "myfunc/myfunc.h"

namespace jwkeys {

std::string Num(double x) {
  char text[kMaxFloatText];
  return std::string(text, FloatToFileText(x, text));
}

std::string EscapeControls(std::u16string_view s) {
  std::u16string plain;
  std::string out;
  auto flush = [&] {
    out += ToUtf8(plain);
    plain.clear();
  };
  for (char16_t c : s) {
    if (c >= 0x20) {
      plain.push_back(c);
      continue;
    }
    flush();
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(c));
    out += buf;
  }
  flush();
  return out;
}

void Warn(Streams& io, std::string_view message) {
  std::string line = "jwc: ";
  line.append(message);
  line.push_back('\n');
  io.Err(line);
}

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
        pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
      const auto k = static_cast<std::size_t>(pattern[i + 1] - '1');
      if (k < values.size()) {
        out.append(values.begin()[k]);
        i += 2;
        continue;
      }
    }
    out.push_back(pattern[i]);
  }
  return out;
}

std::string Quoted(std::u16string_view path) { return "\"" + ToUtf8(path) + "\""; }

}  // namespace jwkeys
