#include "testcase/case_file.h"

#include <algorithm>
#include <climits>
#include <string>
#include <variant>

#include "encoding/encoding.h"
#include "encoding/utf.h"
#include "testcase/choice_numbers.h"

namespace jwkeys {

namespace {

bool Blank(char16_t c) { return c == u' ' || c == u'\t'; }

std::u16string_view Trim(std::u16string_view s) {
  while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && Blank(s.back())) s.remove_suffix(1);
  return s;
}

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

const CaseKey* FindKey(std::u16string_view name) {
  for (const CaseKey& k : kCaseKeys) {
    if (name == FromUtf8(k.name)) return &k;
  }
  return nullptr;
}

// The reading of one file, line by line.
class Reader {
 public:
  explicit Reader(CaseRead& out) : out_(out), t_(out.test) {}

  void Line(int number, std::u16string_view line) {
    line_ = number;
    if (!line.empty() && line.front() == u'|') {
      if (drawing_ == nullptr) {
        Problem("a \"|\" line belongs below \"before:\" or \"after:\" with nothing after the colon",
                "「|」の行は、コロンのあとに何も書かない「before:」か「after:」の下に置きます");
        return;
      }
      line.remove_prefix(1);
      if (!line.empty() && line.front() == u' ') line.remove_prefix(1);
      drawing_->lines.emplace_back(line);
      return;
    }
    drawing_ = nullptr;
    const std::u16string_view trimmed = Trim(line);
    if (trimmed.empty()) return;
    if (trimmed.front() == u'#') {
      if (!seen_key_) t_.comments.emplace_back(trimmed.substr(1));
      return;
    }
    const std::size_t colon = trimmed.find(u':');
    const CaseKey* key =
        colon == std::u16string_view::npos ? nullptr : FindKey(Trim(trimmed.substr(0, colon)));
    if (key == nullptr) {
      const std::string name = ToUtf8(Trim(trimmed.substr(0, colon)));
      Problem(colon == std::u16string_view::npos
                  ? "not \"key: value\""
                  : "unknown key " + Quote(name) + " (see the list of keys)",
              colon == std::u16string_view::npos
                  ? "「キー: 値」の形ではありません"
                  : "知らないキーです: " + Quote(name) + "（キーの一覧を見てください）");
      return;
    }
    seen_key_ = true;
    const std::size_t k = Index(*key);
    if (!key->repeats && given_[k]) {
      Problem("\"" + std::string(key->name) + "\" is given twice",
              "「" + std::string(key->name) + "」が 2 回あります");
      return;
    }
    given_[k] = true;
    std::optional<std::u16string> value = Value(trimmed.substr(colon + 1));
    if (!value) return;
    Take(*key, *value, trimmed.substr(colon + 1));
  }

  void Finish() {
    line_ = 0;
    auto given = [this](CaseMember member) {
      for (const CaseKey& k : kCaseKeys) {
        if (k.member == member) return given_[Index(k)];
      }
      return false;
    };
    const bool bat = given(&TestCase::bat), before = given(&TestCase::before);
    if (!bat) Problem("no \"bat:\" line", "「bat:」の行がありません");
    if (!before) Problem("no \"before:\" line", "「before:」の行がありません");
    if (bat && t_.bat.empty())
      Problem("\"bat:\" names no file", "「bat:」にファイル名がありません");
    for (CaseDrawing* d : {&t_.before, t_.after ? &*t_.after : nullptr}) {
      if (d != nullptr && !d->written_in && d->file.empty() && before) {
        Problem("a drawing names no file", "図面のファイル名が空です");
      }
    }
    if (t_.error && given(&TestCase::outcome) && t_.outcome != CaseOutcome::kError) {
      Problem("\"error:\" goes with \"outcome: error\"",
              "「error:」は「outcome: error」とだけ使えます");
    }
    if (t_.error) t_.outcome = CaseOutcome::kError;
    if (t_.after && t_.outcome != CaseOutcome::kDone) {
      Problem("\"after:\" goes with \"outcome: done\" (otherwise nothing changes)",
              "「after:」は「outcome: done」とだけ使えます（ほかでは図面は変わりません）");
    }
    for (CaseDrawing* d : {&t_.before, t_.after ? &*t_.after : nullptr}) {
      if (d != nullptr && d->written_in && d->lines.empty()) {
        Problem("a drawing with nothing after the colon needs \"|\" lines below it",
                "コロンのあとが空の図面には、下に「|」の行が要ります");
      }
    }
  }

  void Problem(std::string en, std::string ja) {
    out_.problems.push_back({line_, std::move(en), std::move(ja)});
  }

 private:
  // The value after the colon: without blanks around it, or in quotes.
  std::optional<std::u16string> Value(std::u16string_view raw) {
    raw = Trim(raw);
    if (raw.empty() || raw.front() != u'"') return std::u16string(raw);
    std::u16string v;
    for (std::size_t i = 1; i < raw.size(); ++i) {
      if (raw[i] != u'"') {
        v.push_back(raw[i]);
      } else if (i + 1 < raw.size() && raw[i + 1] == u'"') {
        v.push_back(u'"');
        ++i;
      } else if (i + 1 == raw.size()) {
        return v;
      } else {
        break;
      }
    }
    Problem("a quoted value ends with its closing quote (\"\" for a quote inside)",
            "引用符で囲んだ値は閉じる引用符で終わります（中の引用符は \"\"）");
    return std::nullopt;
  }

  // Stores v by where its key's row says it goes.
  void Take(const CaseKey& key, const std::u16string& v, std::u16string_view raw) {
    const bool quoted = !Trim(raw).empty() && Trim(raw).front() == u'"';
    std::visit([&](auto member) { Put(key, t_.*member, v, quoted); }, key.member);
  }

  void Put(const CaseKey&, std::u16string& m, const std::u16string& v, bool) { m = v; }
  void Put(const CaseKey&, std::optional<std::u16string>& m, const std::u16string& v, bool) {
    m = v;
  }
  void Put(const CaseKey&, std::vector<std::u16string>& m, const std::u16string& v, bool) {
    m.push_back(v);
  }
  void Put(const CaseKey&, std::optional<CaseDrawing>& m, const std::u16string& v, bool quoted) {
    Drawing(m.emplace(), v, quoted);
  }
  void Put(const CaseKey&, CaseDrawing& m, const std::u16string& v, bool quoted) {
    Drawing(m, v, quoted);
  }
  void Drawing(CaseDrawing& d, const std::u16string& v, bool quoted) {
    d.written_in = v.empty() && !quoted;
    if (d.written_in) {
      drawing_ = &d;
    } else {
      d.file = v;
    }
  }

  void Put(const CaseKey& key, std::vector<int>& m, const std::u16string& v, bool) {
    const std::string name(key.name), s = Quote(ToUtf8(v));
    const auto n = ParseWhole(v, 1, INT32_MAX);
    if (!n) {
      return Problem(name + " takes an item number from 1, not " + s,
                     name + " には 1 からの項目番号を書きます（" + s + " は使えません）");
    }
    m.push_back(static_cast<int>(*n));
  }

  void Put(const CaseKey& key, std::vector<CasePoint>& m, const std::u16string& v, bool) {
    if (auto xy = ParseNumbers(v, 2)) {
      m.push_back({(*xy)[0], (*xy)[1]});
      return;
    }
    const std::string name(key.name), s = Quote(ToUtf8(v));
    Problem(name + " takes X,Y, not " + s, name + " には X,Y を書きます（" + s + " は使えません）");
  }

  void Put(const CaseKey& key, std::optional<CaseArea>& m, const std::u16string& v, bool) {
    if (auto a = ParseNumbers(v, 4)) {
      m = CaseArea{(*a)[0], (*a)[1], (*a)[2], (*a)[3]};
      return;
    }
    const std::string name(key.name), s = Quote(ToUtf8(v));
    Problem(name + " takes X1,Y1,X2,Y2, not " + s,
            name + " には X1,Y1,X2,Y2 を書きます（" + s + " は使えません）");
  }

  void Put(const CaseKey& key, std::optional<double>& m, const std::u16string& v, bool) {
    const auto n = ParseNumbers(v, 1);
    if (n && ((*n)[0] > key.least || (!key.above_least && (*n)[0] == key.least))) {
      m = (*n)[0];
      return;
    }
    const std::string name(key.name), s = Quote(ToUtf8(v)), least = std::to_string(key.least);
    if (key.above_least) {
      return Problem(name + " takes a number above " + least + ", not " + s,
                     name + " には " + least + " より大きい数を書きます（" + s + " は使えません）");
    }
    Problem(name + " takes a number from " + least + ", not " + s,
            name + " には " + least + " 以上の数を書きます（" + s + " は使えません）");
  }

  void Put(const CaseKey& key, CaseOutcome& m, const std::u16string& v, bool) {
    for (CaseOutcome o : {CaseOutcome::kDone, CaseOutcome::kNotRun, CaseOutcome::kError}) {
      if (ToUtf8(v) == OutcomeWord(o)) {
        m = o;
        return;
      }
    }
    const std::string name(key.name), s = Quote(ToUtf8(v));
    Problem(name + " is done, not-run or error, not " + s,
            name + " は done、not-run、error のどれかです（" + s + " は使えません）");
  }

  void Put(const CaseKey& key, std::optional<std::vector<std::u16string>>& list,
           const std::u16string& v, bool quoted) {
    const std::string name(key.name);
    bool& only_none = list_none_[Index(key)];
    const bool none = !quoted && ToUtf8(v) == kNoneWord;
    if (list && (none || only_none)) {
      return Problem("\"" + name + ": none\" stands alone",
                     "「" + name + ": none」はほかの「" + name + ":」と一緒には使えません");
    }
    if (!list) list.emplace();
    if (none) {
      only_none = true;
    } else {
      list->push_back(v);
    }
  }

  static std::size_t Index(const CaseKey& key) {
    return static_cast<std::size_t>(&key - kCaseKeys.data());
  }

  CaseRead& out_;
  TestCase& t_;
  int line_ = 0;
  bool seen_key_ = false;
  std::array<bool, kCaseKeys.size()> given_{};
  std::array<bool, kCaseKeys.size()> list_none_{};  // a list key given as "none"
  CaseDrawing* drawing_ = nullptr;                  // the drawing "|" lines go to
};

}  // namespace

std::string_view OutcomeWord(CaseOutcome outcome) {
  switch (outcome) {
    case CaseOutcome::kNotRun:
      return "not-run";
    case CaseOutcome::kError:
      return "error";
    case CaseOutcome::kDone:
      break;
  }
  return "done";
}

CaseRead ReadCaseFile(std::string_view bytes, Platform& ansi) {
  CaseRead out;
  Reader reader(out);
  std::u16string text;
  const TextEncoding marked = DetectEncoding(bytes);
  if (marked == TextEncoding::kUtf8Bom) {
    out.test.encoding = CaseEncoding::kUtf8Bom;
    text = FromUtf8(bytes.substr(kUtf8Mark.size()));
  } else if (marked != TextEncoding::kAnsi) {
    reader.Problem("the file is UTF-16; save it as Shift_JIS or UTF-8 with a byte-order mark",
                   "UTF-16 のファイルです。Shift_JIS か BOM 付き UTF-8 で保存してください");
    return out;
  } else {
    if (LooksLikeUtf8WithoutMark(bytes)) {
      reader.Problem(
          "the file is UTF-8 without a byte-order mark; save it with one, or as Shift_JIS",
          "BOM のない UTF-8 のファイルです。BOM 付きか Shift_JIS で保存してください");
      return out;
    }
    text = ansi.DecodeAnsi(bytes);
  }
  std::u16string_view rest = text;
  for (int number = 1; !rest.empty(); ++number) {
    const std::size_t lf = rest.find(u'\n');
    std::u16string_view line = rest.substr(0, lf);
    if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
    reader.Line(number, line);
    rest.remove_prefix(lf == std::u16string_view::npos ? rest.size() : lf + 1);
  }
  reader.Finish();
  return out;
}

}  // namespace jwkeys
