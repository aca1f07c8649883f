#include "tools/jwc/bat_check.h"

#include <algorithm>
#include <sstream>

#include "bat/cmd_line.h"
#include "myfunc/myfunc.h"
#include "tools/jwc/keys_trace.h"

namespace jwkeys {

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// Where the line ends without trailing blanks and quotes.
std::size_t TrimmedEnd(std::u16string_view s) {
  std::size_t end = s.size();
  while (end > 0 && (IsBlank(s[end - 1]) || s[end - 1] == u'"')) --end;
  return end;
}

JwkeysCall FindCall(std::u16string_view line);

// Where the path that ends at end (exclusive) begins: after a blank, a
// quote or the line's start.
std::size_t PathStart(std::u16string_view s, std::size_t end) {
  while (end > 0 && !IsBlank(s[end - 1]) && s[end - 1] != u'"' && s[end - 1] != u'>' &&
         s[end - 1] != u'<' && s[end - 1] != u'@') {
    --end;
  }
  return end;
}

// True when the folder before a name (upper-cased, up to the name) leaves
// the name to the current folder: none, or ".\".
bool Relative(std::u16string_view folder) {
  return folder.empty() || folder == u".\\" || folder == u"./";
}

// True when line reads or writes JWC_TEMP.TXT by a name relative to the
// current folder.
bool RelativeTempFile(std::u16string_view line) {
  std::u16string u = UpperAscii(line);
  for (std::size_t p = u.find(u"JWC_TEMP.TXT"); p != std::u16string::npos;
       p = u.find(u"JWC_TEMP.TXT", p + 1)) {
    if (Relative(std::u16string_view(u).substr(PathStart(u, p), p - PathStart(u, p)))) return true;
  }
  return false;
}

// True for a "start" line that does not wait for the program it starts.
bool StartWithoutWait(std::u16string_view line) {
  std::string first = FirstWord(line);
  std::u16string u = UpperAscii(line);
  if (first != "START") {
    if (first != "CALL" || u.find(u"START ") == std::u16string::npos) return false;
  }
  for (std::size_t i = 0; i < u.size();) {
    while (i < u.size() && IsBlank(u[i])) ++i;
    std::size_t end = i;
    while (end < u.size() && !IsBlank(u[end])) ++end;
    std::u16string_view word = std::u16string_view(u).substr(i, end - i);
    if (word == u"/W" || word == u"/WAIT") return false;
    i = end;
  }
  return true;
}

void Add(std::vector<BatFinding>& out, int line, std::string en, std::string ja) {
  out.push_back({line, BatFinding::Level::kError, std::move(en), std::move(ja)});
}

// The key interpreter's verdict on a script: a finding per failing group
// and per message it gives.
// The lines of text.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Field k (tab-separated) of a line of jwc keys.
std::string Field(const std::string& line, std::size_t k) {
  std::size_t from = 0;
  for (; k > 0 && from != std::string::npos; --k) {
    from = line.find('\t', from);
    if (from != std::string::npos) ++from;
  }
  if (from == std::string::npos) return "";
  return line.substr(from, line.find('\t', from) - from);
}

void CheckScript(const std::u16string& script, int line, Platform& text_services,
                 std::vector<BatFinding>& out) {
  // Played twice, for the interpreter's reasons in both languages.
  StringStreams en, ja;
  ja.lang = Lang::kJapanese;
  TraceKeyScript(text_services, script, 0.2, en);
  TraceKeyScript(text_services, script, 0.2, ja);
  const std::vector<std::string> en_lines = Lines(en.out), ja_lines = Lines(ja.out);
  for (std::size_t i = 0; i < en_lines.size() && i < ja_lines.size(); ++i) {
    const std::string& step = en_lines[i];
    if (!step.starts_with("fail\t")) continue;
    const std::string group = Field(step, 1);
    const std::string events = Field(step, 2);
    Add(out, line,
        "the key group \"" + group + "\" fails: " + Field(step, 3) +
            "; jwkeys.exe stops there (jwc keys: fail " + group +
            (events.empty() ? "" : " " + events) + ")",
        "キーグループ「" + group + "」は送れません: " + Field(ja_lines[i], 3) +
            "。jwkeys.exe はそこで止まります");
  }
  const std::vector<std::string> en_errors = Lines(en.err), ja_errors = Lines(ja.err);
  for (std::size_t i = 0; i < en_errors.size(); ++i) {
    auto strip = [](std::string s) { return s.starts_with("jwc: ") ? s.substr(5) : s; };
    Add(out, line, "jwc keys: " + strip(en_errors[i]),
        "jwc keys: " + strip(i < ja_errors.size() ? ja_errors[i] : en_errors[i]));
  }
}

// True when line may write JWC_TEMP.TXT: a redirection into it, copy or
// move onto it, or a program given it (commands that only read it aside).
bool WritesTempFile(std::u16string_view line) {
  std::u16string u = UpperAscii(line);
  const std::size_t at = u.rfind(u"JWC_TEMP.TXT");
  if (at == std::u16string::npos || IsCommentLine(line)) return false;
  std::size_t before = at;
  while (before > 0 && (IsBlank(u[before - 1]) || u[before - 1] == u'"')) --before;
  if (before > 0 && u[before - 1] == u'>') return true;
  const std::string first = FirstWord(line);
  if (first == "COPY" || first == "MOVE") return at + 12 >= TrimmedEnd(u);
  for (const char* reader : {"TYPE", "MORE", "FIND", "FINDSTR", "FC", "DEL", "ERASE", "IF", "ECHO",
                             "SET", "FOR", "START"}) {
    if (first == reader) return false;
  }
  return !FindCall(line).found;
}

JwkeysCall FindCall(std::u16string_view line) {
  JwkeysCall call;
  if (IsCommentLine(line)) return call;
  std::u16string u = UpperAscii(line);
  for (std::size_t p = u.find(u"JWKEYS"); p != std::u16string::npos; p = u.find(u"JWKEYS", p + 1)) {
    std::size_t end = p + 6;
    if (u.compare(end, 4, u".EXE") == 0) end += 4;
    if (end < u.size() && u[end] == u'"') ++end;
    if (end < u.size() && !IsBlank(u[end])) continue;
    const std::size_t from = PathStart(u, p);
    call.found = true;
    call.beside = Relative(std::u16string_view(u).substr(from, p - from));
    std::size_t i = end;
    while (i < line.size() && IsBlank(line[i])) ++i;
    std::size_t stop = i;
    if (i < line.size() && line[i] == u'"') {
      call.quoted = true;
      std::size_t close = line.find(u'"', i + 1);
      stop = close == std::u16string_view::npos ? line.size() : close + 1;
      call.script =
          std::u16string(line.substr(i + 1, stop - i - 1 - (close != std::u16string_view::npos)));
    } else {
      while (stop < line.size() && !IsBlank(line[stop])) ++stop;
      call.script = std::u16string(line.substr(i, stop - i));
    }
    // The wait, then the report flag, read as jwkeys.exe reads it.
    std::vector<std::u16string_view> rest = BlankWords(line.substr(stop));
    call.report = rest.size() >= 2 && StrToIntZero(std::u16string(rest[1])) != 0;
    return call;
  }
  return call;
}

}  // namespace

JwkeysCall FindJwkeysCall(std::u16string_view line) { return FindCall(line); }

std::vector<BatFinding> CheckBat(const BatFile& h, Platform& text_services) {
  std::vector<BatFinding> out;
  if (!h.listed) {
    Add(out, 0, "no \"REM #jw\" or \"REM #jww\": Jw_cad does not list this BAT",
        "「REM #jw」も「REM #jww」もないため、Jw_cad はこの BAT を一覧に出しません");
  }
  if (h.end_line == 0) {
    Add(out, 0, "no \"REM #e\" ends the directives: Jw_cad reads the whole BAT for them",
        "指定の終わりを示す「REM #e」がないため、Jw_cad は BAT 全体を指定として読みます");
  }
  switch (h.encoding) {
    case BatEncoding::kShiftJis:
    case BatEncoding::kUtf8Bom:
      break;
    case BatEncoding::kUtf8WithoutBom:
      Add(out, h.first_odd_line,
          "UTF-8 without a byte-order mark: Jw_cad and cmd read it as Shift_JIS and garble its "
          "text; save it as Shift_JIS (or UTF-8 with BOM)",
          "BOM なしの UTF-8 です。Jw_cad と cmd は Shift_JIS として読むため文字化けします。"
          "Shift_JIS（または BOM 付き UTF-8）で保存してください");
      break;
    case BatEncoding::kNotShiftJis:
      Add(out, h.first_odd_line, "bytes that are not Shift_JIS (nor UTF-8 after its mark)",
          "Shift_JIS（BOM 付きなら UTF-8）として正しくないバイトがあります");
      break;
  }
  for (const BatFinding& f : h.bad_directives) out.push_back(f);
  // A report of jwkeys.exe after a line that wrote JWC_TEMP.TXT, and that
  // line, while nothing after the report puts those lines back.
  std::vector<std::pair<int, int>> lost;
  int writer = 0;
  for (const BatLine& line : h.lines) {
    if (IsCommentLine(line.text)) continue;
    if (UpperAscii(line.text).find(u"JWC_TEMP.TXT") != std::u16string::npos &&
        !FindCall(line.text).found) {
      lost.clear();
    }
    if (WritesTempFile(line.text)) writer = line.number;
    if (!h.cd && RelativeTempFile(line.text)) {
      Add(out, line.number,
          "JWC_TEMP.TXT by a relative name but no \"REM #cd\": Jw_cad writes the file into its "
          "own folder, and the current folder is another one",
          "JWC_TEMP.TXT を相対名で使っていますが「REM #cd」がありません。Jw_cad はこのファイルを"
          "自分のフォルダに書くため、BAT からは見つかりません");
    }
    if (StartWithoutWait(line.text)) {
      Add(out, line.number,
          "\"start\" without \"/w\": Jw_cad reads JWC_TEMP.TXT back before that program has "
          "written it",
          "「start」に「/w」がないため、そのプログラムが書き終える前に Jw_cad が JWC_TEMP.TXT を"
          "読み戻します");
    }
    JwkeysCall call = FindJwkeysCall(line.text);
    if (!call.found) continue;
    if (!h.cd && call.beside) {
      Add(out, line.number,
          "jwkeys.exe is called from the current folder but there is no \"REM #cd\": without "
          "it the current folder is not the BAT's",
          "jwkeys.exe をカレントフォルダから呼んでいますが「REM #cd」がありません。"
          "これがないとカレントフォルダは BAT のフォルダになりません");
    }
    if (!h.hf) {
      Add(out, line.number,
          "no \"REM #hf\": JWC_TEMP.TXT names no drawing, so jwkeys.exe looks for an untitled "
          "one (無題)",
          "「REM #hf」がないため JWC_TEMP.TXT に図面名がなく、jwkeys.exe は無題の図面を探します");
    }
    if (!call.quoted) {
      Add(out, line.number,
          "the script is not in double quotes: cmd eats \"^\" and acts on & | < >",
          "スクリプトが \"…\" で囲まれていません。cmd が「^」を消し、& | < > を解釈します");
    }
    if (call.script.find(u'%') != std::u16string::npos) {
      Add(out, line.number, "\"%\" in the script: cmd replaces it in a BAT (%% stands for one %)",
          "スクリプトに「%」があります。BAT では cmd が置き換えます（% を 1 つ書くには %% "
          "とします）");
    }
    CheckScript(call.script, line.number, text_services, out);
    if (call.report && writer > 0) lost.push_back({line.number, writer});
  }
  for (const auto& [line, wrote] : lost) {
    Add(out, line,
        "jwkeys.exe's report (third argument not 0) rewrites JWC_TEMP.TXT with its one line: what "
        "line " +
            std::to_string(wrote) +
            " wrote there is lost; keep it in another file and "
            "add it back after jwkeys.exe",
        "jwkeys.exe の報告（第 3 引数が 0 以外）は JWC_TEMP.TXT をその 1 行だけで書き直すため、" +
            std::to_string(wrote) +
            " 行目で書いた内容は失われます。別のファイルに書いておき、jwkeys.exe の後で"
            "JWC_TEMP.TXT に足してください");
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const BatFinding& a, const BatFinding& b) { return a.line < b.line; });
  return out;
}

}  // namespace jwkeys
