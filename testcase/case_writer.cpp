/*
 * Turns a TestCase into the bytes of a case file that ReadCaseFile reads back as an equal case.
 * WriteCaseFile feeds the fields to a Writer in a fixed order, the Writer collects finished lines,
 * and the joined text is encoded last. The encoding can only be settled then, since one character
 * anywhere may rule out Shift_JIS.
 */
#include <charconv>

#include "encoding/encoding.h"
#include "encoding/utf.h"
#include "testcase/case_file.h"

namespace jwkeys {

namespace {

// The shortest text that reads back to exactly v.
std::u16string Number(double v) {
  // Enough for any double: the longest shortest form, such as -2.2250738585072014e-308, takes 24
  // characters.
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return ec == std::errc() ? FromUtf8(std::string_view(buffer, end - buffer)) : u"0";
}

std::u16string Numbers(std::initializer_list<double> values) {
  std::u16string out;
  // Number never returns an empty text, so out is empty only before the first value: {0.1, -3}
  // gives "0.1,-3".
  for (double v : values) out += (out.empty() ? u"" : u",") + Number(v);
  return out;
}

// v as the reader takes it back: in quotes when it is empty, has blanks at
// either end, starts with a quote, holds a CR, or would read as "none".
std::u16string Value(const std::u16string& v, bool list) {
  // The test for empty comes first because front() and back() need a character. "none" has its
  // special meaning only in lists, so elsewhere it stays unquoted.
  const bool quote = v.empty() || v.front() == u' ' || v.front() == u'\t' || v.back() == u' ' ||
                     v.back() == u'\t' || v.front() == u'"' || v.find(u'\r') != v.npos ||
                     (list && v == FromUtf8(kNoneWord));
  if (!quote) return v;
  std::u16string out = u"\"";
  // A quote inside is doubled: say "no" becomes "say ""no""".
  for (char16_t c : v) out += c == u'"' ? u"\"\"" : std::u16string(1, c);
  return out + u"\"";
}

// Holds lines without their ends; Text() with no arguments adds CR LF to each, the last included.
class Writer {
 public:
  void Comment(const std::u16string& text) { lines_.push_back(u"#" + text); }
  void Key(std::string_view key, const std::u16string& value) {
    lines_.push_back(FromUtf8(key) + u": " + value);
  }
  void Text(std::string_view key, const std::u16string& v) { Key(key, Value(v, false)); }
  void Drawing(std::string_view key, const CaseDrawing& d) {
    // A file name goes on the key's line; a drawing written in leaves that line without a value
    // and follows below it, each line after a "|".
    if (!d.written_in) return Text(key, d.file);
    lines_.push_back(FromUtf8(key) + u":");
    for (const std::u16string& line : d.lines) lines_.push_back(line.empty() ? u"|" : u"| " + line);
  }
  void List(std::string_view key, const std::optional<std::vector<std::u16string>>& list) {
    // No list means not checked and writes nothing, while an empty list means checked and empty
    // and is written as "none".
    if (!list) return;
    if (list->empty()) Key(key, FromUtf8(kNoneWord));
    for (const std::u16string& v : *list) Key(key, Value(v, true));
  }
  std::u16string Text() const {
    std::u16string out;
    for (const std::u16string& line : lines_) out += line + u"\r\n";
    return out;
  }

 private:
  std::vector<std::u16string> lines_;
};

}  // namespace

std::string WriteCaseFile(const TestCase& t, Platform& ansi, CaseEncoding* used) {
  Writer w;
  for (const std::u16string& c : t.comments) w.Comment(c);
  w.Text("bat", t.bat);
  w.Drawing("before", t.before);
  for (int m : t.menus) w.Key("menu", FromUtf8(std::to_string(m)));
  for (const CasePoint& p : t.points) w.Key("point", Numbers({p.x, p.y}));
  for (const std::u16string& o : t.options) w.Text("option", o);
  if (t.area) w.Key("area", Numbers({t.area->x1, t.area->y1, t.area->x2, t.area->y2}));
  if (t.name) w.Text("name", *t.name);
  if (t.tolerance) w.Key("tolerance", Number(*t.tolerance));
  if (t.timeout) w.Key("timeout", Number(*t.timeout));
  // Done is left out as the usual outcome, and an error text implies its own, so "outcome:"
  // appears only when neither covers it.
  if (t.outcome != CaseOutcome::kDone && !t.error) {
    w.Key("outcome", FromUtf8(OutcomeWord(t.outcome)));
  }
  if (t.error) w.Text("error", *t.error);
  if (t.after) w.Drawing("after", *t.after);
  w.List("notice", t.notices);
  w.List("keys", t.keys);
  w.List("chain", t.chain);

  const std::u16string text = w.Text();
  if (t.encoding == CaseEncoding::kShiftJis) {
    std::string bytes = ansi.EncodeAnsi(text);
    // Decoding again shows whether the code page held every character. Bytes that would also pass
    // for UTF-8 are turned down too, as the reader could not tell which was meant.
    if (ansi.DecodeAnsi(bytes) == text && !LooksLikeUtf8WithoutMark(bytes)) {
      if (used) *used = CaseEncoding::kShiftJis;
      return bytes;
    }
  }
  if (used) *used = CaseEncoding::kUtf8Bom;
  return std::string(kUtf8Mark) + ToUtf8(text);
}

}  // namespace jwkeys
