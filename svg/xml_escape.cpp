#include "svg/xml_escape.h"

#include "myfunc/myfunc.h"

namespace jwkeys {

std::string XmlEscape(std::u16string_view s, bool keep_breaks) {
  std::u16string kept;
  for (char16_t c : s) {
    if (c == u'\t' || c == u'\n' || c == u'\r') {
      if (keep_breaks) kept.push_back(c);
    } else if (c >= 0x20 && c != 0xFFFE && c != 0xFFFF) {
      kept.push_back(c);
    }
  }
  std::string out;
  for (char ch : ToUtf8(kept)) {
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      case '\t':
        out += "&#9;";
        break;
      case '\n':
        out += "&#10;";
        break;
      case '\r':
        out += "&#13;";
        break;
      default:
        out += ch;
    }
  }
  return out;
}

}  // namespace jwkeys
