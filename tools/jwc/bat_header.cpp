#include "tools/jwc/bat_header.h"

#include <algorithm>
#include <cstddef>

#include "myfunc/myfunc.h"

namespace jwkeys {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
// A "#" at byte index 0..9 makes a directive line.
constexpr std::size_t kDirectiveBytes = 10;

bool HasNonAscii(std::string_view s) {
  return std::any_of(s.begin(), s.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

std::u16string TrimRight(std::u16string_view s) {
  while (!s.empty() && (IsBlank(s.back()) || s.back() == u'\r')) s.remove_suffix(1);
  return std::u16string(s);
}

bool AllDigits(std::u16string_view s) {
  if (s.empty()) return false;
  for (char16_t c : s) {
    if (c < u'0' || c > u'9') return false;
  }
  return true;
}

std::string Hash(std::u16string_view text) { return "#" + ToUtf8(text); }

void Bad(BatHeader& h, int line, std::string en, std::string ja) {
  h.bad_directives.push_back({line, std::move(en), std::move(ja)});
}

// Gives one directive its meaning in h.
void Apply(BatHeader& h, const BatDirective& d) {
  const std::u16string& t = d.text;
  const std::string shown = Hash(t);
  if (t == u"jw" || t == u"jww") {
    h.listed = true;
    h.jww = h.jww || t == u"jww";
  } else if (t == u"cd") {
    h.cd = true;
  } else if (t == u"hf") {
    h.hf = true;
  } else if (t == u"gn") {
    h.gn = true;
  } else if (t == u"zs") {
    h.zs = true;
  } else if (t == u"hr") {
    h.hr = true;
  } else if (t == u"zz" || t == u"zw" || t == u"g0" || t == u"g1" || t == u"e") {
    // Recognised; nothing of the run depends on them.
  } else if (t.starts_with(u"hc")) {
    h.prompt = t.substr(2);
  } else if (t.starts_with(u"h/")) {
    h.chain = t.substr(2);
  } else if (t.size() >= 2 && t[0] == u'h' && AllDigits(t.substr(1))) {
    if (t.size() == 2 && t[1] <= u'4') {
      h.selection = t[1] - u'0';
    } else {
      Bad(h, d.line, shown + ": the selection directives are #h0 to #h4",
          shown + "：選択の指定は #h0～#h4 です");
    }
  } else if (!t.empty() && t[0] >= u'0' && t[0] <= u'9') {
    std::size_t n = 0;
    while (n < t.size() && t[n] >= u'0' && t[n] <= u'9') ++n;
    if (n <= 2) {
      h.points.push_back(static_cast<int>(StrToIntZero(t.substr(0, n))));
    } else {
      Bad(h, d.line, shown + ": points to indicate are #0 to #99",
          shown + "：指示点の指定は #0～#99 です");
    }
  } else if (t.starts_with(u"c") && !(t.starts_with(u"cd") && t.size() > 2 && IsBlank(t[2]))) {
    h.options.push_back(t.substr(1));
  } else {
    Bad(h, d.line,
        "a \"#\" within the first ten bytes: Jw_cad reads this line as the directive " + shown +
            ", which it does not know; move the \"#\" further right or remove it",
        "先頭10バイト以内に「#」があるため、Jw_cad はこの行を指定 " + shown +
            " として読みますが、そのような指定はありません。「#"
            "」を後ろへずらすか取り除いてください");
  }
}

}  // namespace

bool IsShiftJis(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80 || (b >= 0xA1 && b <= 0xDF)) continue;
    const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    if (!lead || i + 1 >= bytes.size()) return false;
    const auto t = static_cast<unsigned char>(bytes[++i]);
    if (t < 0x40 || t == 0x7F || t > 0xFC) return false;
  }
  return true;
}

bool IsUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    std::size_t n = 0;
    if (b < 0x80) {
      ++i;
      continue;
    } else if (b >= 0xC2 && b <= 0xDF) {
      n = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
      n = 2;
    } else if (b >= 0xF0 && b <= 0xF4) {
      n = 3;
    } else {
      return false;
    }
    if (i + n >= bytes.size()) return false;
    for (std::size_t k = 1; k <= n; ++k) {
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    }
    // No overlong forms, surrogates or values past U+10FFFF.
    const auto c = static_cast<unsigned char>(bytes[i + 1]);
    if ((b == 0xE0 && c < 0xA0) || (b == 0xED && c > 0x9F) || (b == 0xF0 && c < 0x90) ||
        (b == 0xF4 && c > 0x8F)) {
      return false;
    }
    i += n + 1;
  }
  return true;
}

std::string FirstWord(std::u16string_view line) {
  std::size_t i = 0;
  while (i < line.size() && (IsBlank(line[i]) || line[i] == u'@')) ++i;
  std::string word;
  for (; i < line.size() && !IsBlank(line[i]); ++i) {
    char16_t c = line[i];
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    if (c >= 0x80) return word + '?';
    word += static_cast<char>(c);
  }
  return word;
}

bool IsCommentLine(std::u16string_view line) {
  std::string w = FirstWord(line);
  return w == "REM" || w.starts_with("::");
}

BatHeader ReadBatHeader(std::string_view bytes, Platform& ansi) {
  BatHeader h;
  const bool bom = bytes.starts_with(kBom);
  if (bom) {
    bytes.remove_prefix(kBom.size());
    h.encoding = IsUtf8(bytes) ? BatEncoding::kUtf8Bom : BatEncoding::kNotShiftJis;
  } else if (IsShiftJis(bytes)) {
    h.encoding = BatEncoding::kShiftJis;
  } else {
    h.encoding = IsUtf8(bytes) ? BatEncoding::kUtf8WithoutBom : BatEncoding::kNotShiftJis;
  }
  int number = 0;
  bool ended = false;
  while (!bytes.empty()) {
    std::size_t lf = bytes.find('\n');
    std::string_view raw = bytes.substr(0, lf);
    bytes.remove_prefix(lf == std::string_view::npos ? bytes.size() : lf + 1);
    if (raw.ends_with('\r')) raw.remove_suffix(1);
    BatLine line;
    line.number = ++number;
    line.bytes = std::string(raw);
    line.text = bom ? FromUtf8(raw) : ansi.DecodeAnsi(raw);
    if (h.first_odd_line == 0) {
      bool odd = false;
      if (h.encoding == BatEncoding::kUtf8WithoutBom) {
        odd = HasNonAscii(raw);
      } else if (h.encoding == BatEncoding::kNotShiftJis) {
        odd = !(bom ? IsUtf8(raw) : IsShiftJis(raw));
      }
      if (odd) h.first_odd_line = number;
    }
    if (h.title_line == 0 && FirstWord(line.text) == "REM") {
      h.title_line = number;
      std::u16string_view t = line.text;
      t.remove_prefix(std::min(t.size(), t.find_first_not_of(u" \t@") + 3));
      const std::size_t from = t.find_first_not_of(u" \t");
      h.title = from == std::u16string_view::npos ? u"" : TrimRight(t.substr(from));
    }
    const std::size_t hash = raw.find('#');
    if (!ended && hash != std::string_view::npos && hash < kDirectiveBytes) {
      // The text is cut after the "#"; raw[0..hash) is ASCII or the "#"
      // would lie elsewhere in the decoded text too.
      std::u16string_view decoded = line.text;
      const std::size_t at = decoded.find(u'#');
      BatDirective d{
          number,
          TrimRight(decoded.substr(at == std::u16string_view::npos ? decoded.size() : at + 1))};
      h.directives.push_back(d);
      Apply(h, d);
      if (d.text == u"e") {
        ended = true;
        h.end_line = number;
      }
    }
    h.lines.push_back(std::move(line));
  }
  return h;
}

}  // namespace jwkeys
