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

int Fail(Streams& io, int code, std::string_view message) {
  std::string line = "jwc: ";
  line.append(message);
  line.push_back('\n');
  io.Err(line);
  return code;
}

std::string Quoted(std::u16string_view path) { return "\"" + ToUtf8(path) + "\""; }

}  // namespace jwkeys
