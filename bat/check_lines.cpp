#include "bat/check_rules.h"
#include "bat/cmd_line.h"
#include "jwwgaibu/jwwgaibu.h"
#include "myfunc/myfunc.h"

namespace jwkeys {

namespace {

// Where an echo's text starts: after "echo" and the one character that
// ends the word; npos for a line that is no echo.
std::size_t EchoTextStart(std::u16string_view line) {
  if (FirstWord(WithoutRedirections(line)) != "ECHO") return std::u16string_view::npos;
  const std::u16string u = UpperAscii(line);
  std::size_t at = u.find(u"ECHO");
  while (at != std::u16string::npos && at > 0 && u[at - 1] != u'@' && !IsCmdBlank(u[at - 1])) {
    at = u.find(u"ECHO", at + 1);
  }
  return at == std::u16string::npos ? at : std::min(line.size(), at + 5);
}

// The variable or argument ("%R%", "!R!", "%2", "%~n1") that ends right
// at `at`; empty when none does.
std::u16string VariableBefore(std::u16string_view line, std::size_t at) {
  if (at < 2) return {};
  const char16_t last = line[at - 1];
  if (last == u'%' || last == u'!') {
    std::size_t k = at - 1;
    while (k > 0 && line[k - 1] != last && !IsCmdBlank(line[k - 1])) --k;
    if (k == 0 || k == at - 1 || line[k - 1] != last) return {};
    if (k >= 2 && line[k - 2] == u'%') return {};  // "%%x%" is no variable
    return std::u16string(line.substr(k - 1, at - k + 1));
  }
  if (last < u'0' || last > u'9') return {};
  std::size_t k = at - 1;
  while (k > 0 && ((line[k - 1] >= u'a' && line[k - 1] <= u'z') || line[k - 1] == u'$')) --k;
  if (k > 0 && line[k - 1] == u'~') --k;
  if (k == 0 || line[k - 1] != u'%' || (k >= 2 && line[k - 2] == u'%')) return {};
  return std::u16string(line.substr(k - 1, at - k + 1));
}

// text with every variable and argument standing for a number, as the
// line may be when it runs ("ci %X% %Y% 5" -> "ci 1 1 5").
std::u16string WithNumbers(std::u16string_view text) {
  std::u16string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::size_t past = 0;  // one past the variable starting at i
    if (text[i] == u'%' || text[i] == u'!') {
      for (std::size_t j = i + 2; j <= text.size() && j <= i + 64 && past == 0; ++j) {
        if (VariableBefore(text, j).size() == j - i) past = j;
      }
    }
    if (past == 0) {
      out += text[i];
      continue;
    }
    out += u'1';
    i = past - 1;
  }
  return out;
}

}  // namespace

void CheckExchangeWrite(const BatLine& line, BatFindings& out) {
  if (IsCommentLine(line.text)) return;
  const std::size_t text_start = EchoTextStart(line.text);
  for (const Redirection& r : Redirections(line.text)) {
    if (!r.output || !IsExchangeFileName(r.target)) continue;
    const std::string op = r.append ? ">>" : ">";
    if (r.handle >= 0) {
      const std::string digit = std::to_string(r.handle);
      const std::string fix = op + ToUtf8(r.target) + " echo ...";
      if (r.handle == 1) {
        AddError(out, line.number,
                 "\"1" + op + "\": cmd takes the lone 1 before \"" + op +
                     "\" as the handle of standard output, so the 1 is not written; write \"" +
                     fix + "\" at the line's start",
                 "「1" + op +
                     "」の 1 は cmd に標準出力のハンドルと読まれるため、書かれません。"
                     "行の先頭に「" +
                     fix + "」と書いてください");
      } else {
        AddError(out, line.number,
                 "\"" + digit + op + "\": cmd takes the lone digit before \"" + op +
                     "\" as the handle " + digit + ", so nothing reaches JWC_TEMP.TXT; write \"" +
                     fix + "\" at the line's start",
                 "「" + digit + op + "」は cmd にハンドル " + digit +
                     " のリダイレクトと読まれるため、JWC_TEMP.TXT には何も書かれません。"
                     "行の先頭に「" +
                     fix + "」と書いてください");
      }
      continue;
    }
    const std::u16string variable = VariableBefore(line.text, r.from);
    if (!variable.empty()) {
      const std::string v = ToUtf8(variable);
      AddWarning(out, line.number,
                 "\"" + v + "\" right before \"" + op +
                     "\": cmd puts its value in before it reads the line, so when the value "
                     "ends in a digit, that digit is taken as a handle and not written; write \"" +
                     op + ToUtf8(r.target) + " echo ...\" at the line's start",
                 "「" + op + "」の直前に「" + v +
                     "」があります。cmd は値を入れてから行を読むため、値が数字で終わると、その"
                     "数字はハンドルと読まれて書かれません。行の先頭に「" +
                     op + ToUtf8(r.target) + " echo ...」と書いてください");
      continue;
    }
    if (text_start == std::u16string_view::npos || r.from <= text_start) continue;
    if (!IsCmdBlank(line.text[r.from - 1])) continue;
    std::u16string text = WithoutRedirections(std::u16string_view(line.text).substr(text_start));
    while (!text.empty() && IsCmdBlank(text.back())) text.pop_back();
    // Only where the blank changes what the reader makes of the line (a
    // line of numbers gets an empty field); control lines (hq, he, h#, h/,
    // hd, hr ...) Jw_cad reads with it all the same.
    const std::u16string filled = WithNumbers(text);
    if (!TJGdata::TakesLine(filled) || TJGdata::TakesLine(filled + u" ")) continue;
    const std::string better = op + ToUtf8(r.target) + " echo " + ToUtf8(text);
    AddWarning(out, line.number,
               "the blank before \"" + op +
                   "\" is written into JWC_TEMP.TXT too: the library's reader takes it for an "
                   "empty field and drops the line, and what Jw_cad does with it is not known; "
                   "write \"" +
                   better + "\"",
               "「" + op +
                   "」の前の空白も JWC_TEMP.TXT に書かれます。ライブラリの読み込みは空の項目と"
                   "みなしてその行を捨て、Jw_cad での扱いは分かっていません。「" +
                   better + "」と書いてください");
  }
}

std::u16string EchoedChain(std::u16string_view line) {
  if (IsCommentLine(line)) return {};
  const std::size_t text_start = EchoTextStart(line);
  if (text_start == std::u16string_view::npos) return {};
  bool to_exchange = false;
  for (const Redirection& r : Redirections(line)) {
    to_exchange = to_exchange || (r.output && IsExchangeFileName(r.target));
  }
  if (!to_exchange) return {};
  std::u16string text = WithoutRedirections(line.substr(text_start));
  const std::vector<std::u16string_view> words = BlankWords(text);
  if (words.empty() || !(words[0].starts_with(u"h/") || words[0].starts_with(u"H/"))) return {};
  return std::u16string(words[0].substr(2));
}

void CheckChains(const BatFile& bat, const std::u16string& folder, Platform& system,
                 BatFindings& out) {
  const char16_t separator = folder.find(u'\\') != std::u16string::npos ? u'\\' : u'/';
  auto check = [&](int line, std::u16string name) {
    if (name.empty() || name.find(u'%') != std::u16string::npos) return;
    const std::string written = ToUtf8(name);
    for (char16_t& c : name) {
      if (c == u'/' || c == u'\\') c = separator;
    }
    std::u16string where = folder;
    while (true) {
      if (system.FileExists(where.empty() ? name : where + separator + name)) return;
      const std::size_t up = where.find_last_of(u"\\/");
      if (up == std::u16string::npos || where.empty()) break;
      // Keep the root: "C:" and "" stand for "C:\" and "/".
      where.resize(up);
      if (where.empty() && separator == u'/') {
        if (system.FileExists(std::u16string(1, separator) + name)) return;
        break;
      }
    }
    AddError(out, line,
             "the chained BAT \"" + written +
                 "\" is found neither in the BAT's folder nor in a folder above it: Jw_cad takes "
                 "the name from the folder of the BAT first chosen",
             "続けて実行する BAT「" + written +
                 "」が、この BAT のフォルダにもその上のフォルダにも見つかりません。Jw_cad は最初に"
                 "選んだ BAT のフォルダから名前をたどります");
  };
  for (const Directive& d : bat.directives) {
    if (d.kind == DirectiveKind::kChain) check(d.line, d.text);
  }
  for (const BatLine& line : bat.lines) check(line.number, EchoedChain(line.text));
}

}  // namespace jwkeys
