/*
 * Checks a parsed transformation BAT and returns its findings, each with a line number, a level
 * and the same message in English and Japanese. CheckBat drives it: the checks on the BAT as a
 * whole run first, then WalkBat yields the lines each menu item runs, which CheckFlow and
 * CheckStarts both read. A last pass over the lines looks at program calls, plays the scripts of
 * jwkeys.exe and tracks which line last wrote JWC_TEMP.TXT. The checks append to one shared list
 * in whatever order they run, so the closing stable sort is what puts it in line order.
 */
#include "bat/bat_check.h"

#include <algorithm>
#include <map>
#include <set>

#include "bat/check_rules.h"
#include "bat/cmd_line.h"
#include "bat/jwkeys_call.h"
#include "myfunc/myfunc.h"

namespace jwkeys {

namespace {

// Key-event batches and waits a script of the BAT is played for at most.
constexpr int kScriptBudget = 100000;

// Commands of cmd itself: a word of these is no program beside the BAT.
constexpr const char* kCmdCommands[] = {
    "ECHO",     "SET",      "IF",    "FOR",    "GOTO",  "CALL",  "START", "REM",   "CD",
    "CHDIR",    "PUSHD",    "POPD",  "COPY",   "MOVE",  "DEL",   "ERASE", "REN",   "RENAME",
    "TYPE",     "MD",       "MKDIR", "RD",     "RMDIR", "EXIT",  "PAUSE", "CHCP",  "CLS",
    "SETLOCAL", "ENDLOCAL", "SHIFT", "TITLE",  "VER",   "VOL",   "DIR",   "PATH",  "PROMPT",
    "COLOR",    "DATE",     "TIME",  "MKLINK", "ASSOC", "FTYPE", "BREAK", "VERIFY"};

// True for a "start" line that does not wait for the program it starts.
bool StartWithoutWait(std::u16string_view line) {
  const std::string first = FirstWord(line);
  const std::u16string u = UpperAscii(line);
  // A "call" line counts too when "START " occurs in it, so "call start frame.exe" is treated like
  // a plain start.
  if (first != "START" && (first != "CALL" || u.find(u"START ") == std::u16string::npos)) {
    return false;
  }
  // The words come from the upper-cased copy, so "/w" and "/Wait" match as well.
  for (std::u16string_view word : BlankWords(u)) {
    if (word == u"/W" || word == u"/WAIT") return false;
  }
  return true;
}

// The program a line runs, as written: the first word after "@", "call",
// "start" and its switches and title. Empty for a label or a block.
std::u16string ProgramWord(std::u16string_view line) {
  // Redirections go first because cmd accepts them before the command: ">>JWC_TEMP.TXT echo ci"
  // must yield "echo", not the file name. The words are views into this string, so it has to
  // outlive them.
  const std::u16string command = WithoutRedirections(line);
  std::vector<std::u16string_view> words = BlankWords(command);
  std::size_t i = 0;
  auto upper = [&](std::size_t k) { return UpperAscii(words[k]); };
  // Shortens the view in place, so "@call" is then recognized as "call" by the next test.
  if (i < words.size() && words[i].starts_with(u'@')) words[i].remove_prefix(1);
  if (i < words.size() && upper(i) == u"CALL") ++i;
  if (i < words.size() && upper(i) == u"START") {
    ++i;
    while (i < words.size() && (words[i].starts_with(u'/') || words[i].starts_with(u'"'))) {
      // A quoted word right after start is its window title.
      if (words[i].starts_with(u'"') && (words[i].size() < 2 || !words[i].ends_with(u'"'))) break;
      // A quoted word with nothing after it is kept as the program. In "start "" frame.exe" the
      // empty title has a word behind it, so it is skipped and frame.exe is returned.
      if (words[i].starts_with(u'"') && i + 1 >= words.size()) break;
      ++i;
    }
  }
  if (i >= words.size()) return {};
  std::u16string word(words[i]);
  std::erase(word, u'"');
  return word;
}

// True when a program called by a bare name lies in folder: as written, or
// with one of the endings cmd tries.
bool Beside(const std::u16string& folder, const std::u16string& word, Platform& system) {
  // The folder is empty when the BAT's path has no separator; there is then no place to look in.
  if (folder.empty() || word.empty()) return false;
  // A path, a drive or a variable such as "%~dp0frame.exe" does not depend on the current folder
  // in the way a bare name does, so it is no case for this check.
  if (word.find_first_of(u"\\/:%") != std::u16string::npos || word.starts_with(u':')) return false;
  const std::string upper = ToUtf8(UpperAscii(word));
  for (const char* command : kCmdCommands) {
    if (upper == command) return false;
  }
  // Follows the style of the folder given, so "/w" leads to "/w/frame.exe" and a path with
  // backslashes keeps them.
  const char16_t separator = folder.find(u'\\') != std::u16string::npos ? u'\\' : u'/';
  for (const char16_t* ending : {u"", u".exe", u".bat", u".cmd", u".com"}) {
    if (system.FileExists(folder + separator + word + ending)) return true;
  }
  return false;
}

// True when line may write JWC_TEMP.TXT: a redirection into it, copy or
// move onto it, or a program given it (commands that only read it aside).
bool WritesTempFile(std::u16string_view line) {
  if (IsCommentLine(line)) return false;
  // Input redirections are passed over: "<JWC_TEMP.TXT" reads the file.
  for (const Redirection& r : Redirections(line)) {
    if (r.output && IsExchangeFileName(r.target)) return true;
  }
  const std::u16string command = WithoutRedirections(line);
  const std::vector<std::u16string_view> words = BlankWords(command);
  bool named = false;
  for (std::u16string_view w : words) {
    std::u16string word(w);
    std::erase(word, u'"');
    named = named || IsExchangeFileName(word);
  }
  if (!named) return false;
  const std::string first = FirstWord(line);
  // For copy and move the last word is the destination. "copy /y JWC_TEMP.TXT FRAME.TXT" ends in
  // FRAME.TXT and so is no write, although it names the file.
  if (first == "COPY" || first == "MOVE") {
    std::u16string last(words.back());
    std::erase(last, u'"');
    return IsExchangeFileName(last);
  }
  // START stands here too, so "start /w frame.exe JWC_TEMP.TXT" gives false; CheckStarts still
  // counts that line as a writer, through RunsProgram.
  for (const char* reader : {"TYPE", "MORE", "FIND", "FINDSTR", "FC", "DEL", "ERASE", "IF", "ECHO",
                             "SET", "FOR", "START"}) {
    if (first == reader) return false;
  }
  // What remains is a program given the file, assumed to write it. A jwkeys.exe line is left out
  // because CheckBat handles its report separately.
  return !FindJwkeysCall(line).found;
}

// Plays the script without sending anything and reports what would stop it. The budget bounds the
// work: "{TAB 2147483647}" is cut off with a warning instead of being played to its end, and the
// findings then cover just the part played.
void CheckScript(const RunArguments& arguments, int line, Platform& system, BatFindings& out) {
  const ScriptPlay play =
      PlayScriptDry(system, arguments.script, arguments.key_wait, {}, kScriptBudget);
  if (play.cut) {
    AddWarning(out, line,
               "the script asks for more than " + std::to_string(kScriptBudget) +
                   " key presses and waits: jwc check played it only that far",
               "スクリプトのキー操作と待ちが " + std::to_string(kScriptBudget) +
                   " を超えるため、jwc check はそこまでしか確かめていません");
  }
  if (play.unclosed_escape) {
    AddError(out, line, kUnclosedEscapeEn, kUnclosedEscapeJa);
  }
  for (const ScriptStep& step : play.steps) {
    // Steps that are not key groups, and groups that went out whole, have nothing to report. In
    // "a_b" the group "a" passes and "_" is the one named in the error.
    if (step.kind != ScriptStep::Kind::kGroup || step.outcome.sent()) continue;
    const std::string group = ToUtf8(step.text);
    AddError(out, line,
             "the key group \"" + group + "\" fails: " + GroupFailureReason(step.outcome, false) +
                 "; jwkeys.exe stops there",
             "キーグループ「" + group + "」は送れません: " +
                 GroupFailureReason(step.outcome, true) + "。jwkeys.exe はそこで止まります");
  }
}

// True when line runs a program (not a command of cmd, not jwkeys.exe).
bool RunsProgram(std::u16string_view line) {
  // jwkeys.exe is excluded because CheckStarts looks for programs that could produce the drawing
  // data, and a message sender must not hide the lack of one.
  if (IsCommentLine(line) || FindJwkeysCall(line).found) return false;
  const std::u16string word = ProgramWord(line);
  if (word.empty() || word.starts_with(u':') || word.starts_with(u'(') || word.starts_with(u')')) {
    return false;
  }
  const std::string upper = ToUtf8(UpperAscii(word));
  for (const char* command : kCmdCommands) {
    if (upper == command) return false;
  }
  return true;
}

// "start" without "/w" is a fault where Jw_cad waits on what it starts: the
// started program is given JWC_TEMP.TXT, or no other line of an item that
// runs it could write the file.
void CheckStarts(const BatFile& bat, const BatFlow& flow, BatFindings& out) {
  // Two passes are needed: a start line can be judged only once the writers of its items are
  // known, and those may stand further down in the BAT.
  std::map<int, std::set<int>> writers;  // item -> lines that may write the file
  for (const auto& [line, items] : flow.ran) {
    const std::u16string& text = bat.lines[static_cast<std::size_t>(line - 1)].text;
    // A start that does not wait is never counted as a writer, or it would vouch for itself and
    // the second pass would find nothing.
    if (StartWithoutWait(text) || !(WritesTempFile(text) || RunsProgram(text))) continue;
    for (int item : items) writers[item].insert(line);
  }
  for (const auto& [line, items] : flow.ran) {
    const std::u16string& text = bat.lines[static_cast<std::size_t>(line - 1)].text;
    if (IsCommentLine(text) || !StartWithoutWait(text)) continue;
    bool given = false;
    const std::u16string command = WithoutRedirections(text);
    for (std::u16string_view w : BlankWords(command)) {
      std::u16string word(w);
      std::erase(word, u'"');
      given = given || IsExchangeFileName(word);
    }
    // Items this line runs for that have no waited-for writer. With "frame.exe JWC_TEMP.TXT"
    // earlier in the same item, a later "start "" notepad" leaves this empty and passes.
    std::set<int> alone;
    for (int item : items) {
      if (writers[item].empty()) alone.insert(item);
    }
    // Being given the file outweighs the other case, so one start line gets at most one of the two
    // errors, even when its items do have another writer.
    if (given) {
      AddError(
          out, line,
          "\"start\" without \"/w\" gives the program JWC_TEMP.TXT: Jw_cad reads the file "
          "back before that program has written it; write \"start /w\"",
          "「/w」のない「start」で JWC_TEMP.TXT をプログラムに渡しています。そのプログラムが"
          "書き終える前に Jw_cad が JWC_TEMP.TXT を読み戻します。「start /w」と書いてください");
    } else if (!alone.empty()) {
      // Without a menu there are no items to name, so the phrase is dropped.
      const std::string en = bat.menu.empty() ? "" : " of " + ItemsText(bat, alone, false);
      const std::string ja = bat.menu.empty() ? "" : "（" + ItemsText(bat, alone, true) + "）";
      AddError(out, line,
               "\"start\" without \"/w\" runs the one program" + en +
                   " that could write JWC_TEMP.TXT: Jw_cad reads the file back before that "
                   "program has written it; write \"start /w\"",
               "「/w」のない「start」で、JWC_TEMP.TXT を書けるただ 1 つのプログラム" + ja +
                   "を起動しています。そのプログラムが書き終える前に Jw_cad が JWC_TEMP.TXT を"
                   "読み戻します。「start /w」と書いてください");
    }
  }
}

void CheckWholeFile(const BatFile& bat, const BatCheckOptions& options, BatFindings& out) {
  if (!bat.listed) {
    AddError(out, 0, "no \"REM #jw\" or \"REM #jww\": Jw_cad does not list this BAT",
             "「REM #jw」も「REM #jww」もないため、Jw_cad はこの BAT を一覧に出しません");
  }
  if (bat.end_line == 0) {
    AddWarning(out, 0, "no \"REM #e\" ends the directives: Jw_cad reads the whole BAT for them",
               "指定の終わりを示す「REM #e」がないため、Jw_cad は BAT 全体を指定として読みます");
  }
  if (bat.encoding == BatEncoding::kNotShiftJis) {
    AddWarning(out, bat.first_odd_line, "bytes that are not Shift_JIS (nor UTF-8 after its mark)",
               "Shift_JIS（BOM 付きなら UTF-8）として正しくないバイトがあります");
  }
  // The option silences this warning alone; a BAT whose bytes are not valid Shift_JIS is still
  // reported above.
  if (bat.encoding == BatEncoding::kUtf8WithoutBom && !options.converted_to_shift_jis) {
    AddWarning(out, bat.first_odd_line,
               "the BAT is in UTF-8 (no byte-order mark): Jw_cad and cmd read a BAT as "
               "Shift_JIS, so its memo, menu and prompts show garbled; save it as Shift_JIS, or "
               "give --converts-to-sjis if the project converts it before it ships",
               "BAT が UTF-8（BOM なし）です。Jw_cad も cmd も BAT を Shift_JIS として読むため、"
               "メモ・メニュー・メッセージが文字化けします。Shift_JIS で保存するか、配布の前に"
               "変換するプロジェクトなら --converts-to-sjis を付けてください");
  }
  for (const BatFinding& f : bat.bad_directives) out.push_back(f);
}

}  // namespace

// Defined outside the unnamed namespace, so the other check sources can add findings through it as
// well. Both texts are taken by value and moved into the list.
void AddError(BatFindings& out, int line, std::string en, std::string ja) {
  out.push_back({line, BatFinding::Level::kError, std::move(en), std::move(ja)});
}

void AddWarning(BatFindings& out, int line, std::string en, std::string ja) {
  out.push_back({line, BatFinding::Level::kWarning, std::move(en), std::move(ja)});
}

std::vector<BatFinding> CheckBat(const BatFile& bat, const std::u16string& bat_path,
                                 Platform& system, const BatCheckOptions& options) {
  BatFindings out;
  const std::size_t slash = bat_path.find_last_of(u"\\/");
  const std::u16string folder =
      slash == std::u16string::npos ? std::u16string() : bat_path.substr(0, slash);
  CheckWholeFile(bat, options, out);
  CheckMenuAndPicks(bat, out);
  const BatFlow flow = WalkBat(bat);
  CheckFlow(bat, flow, out);
  CheckStarts(bat, flow, out);
  if (!bat_path.empty()) CheckChains(bat, folder, system, out);
  // A report of jwkeys.exe after a line that wrote JWC_TEMP.TXT, and that
  // line, while nothing after the report puts those lines back.
  std::vector<std::pair<int, int>> lost;
  // Number of the latest line that may have written JWC_TEMP.TXT, 0 while there is none.
  int writer = 0;
  for (const BatLine& line : bat.lines) {
    if (IsCommentLine(line.text)) continue;
    CheckExchangeWrite(line, out);
    const JwkeysCall call = FindJwkeysCall(line.text);
    // Naming the file again in any line that is neither a comment nor a jwkeys.exe call is taken
    // as putting the content back, as in "type FRAME.TXT >> JWC_TEMP.TXT". This drops the reports
    // collected so far; later ones are still recorded.
    if (UpperAscii(line.text).find(u"JWC_TEMP.TXT") != std::u16string::npos && !call.found) {
      lost.clear();
    }
    if (WritesTempFile(line.text)) writer = line.number;
    const std::u16string program = ProgramWord(line.text);
    // jwkeys.exe is reported on the strength of the line alone, while another program must
    // actually exist beside the BAT. Otherwise something found through PATH, such as python, would
    // be flagged.
    if (!bat.cd && (call.beside || Beside(folder, program, system))) {
      const std::string name = call.beside ? "jwkeys.exe" : ToUtf8(program);
      AddError(out, line.number,
               name +
                   " is called by a bare name, but without \"REM #cd\" the current folder "
                   "is Jw_cad's, not the BAT's: add \"REM #cd\" or write \"%~dp0" +
                   name + "\"",
               name +
                   " をフォルダなしの名前で呼んでいますが、「REM #cd」がないとカレントフォルダは"
                   " BAT のフォルダではなく Jw_cad のフォルダです。「REM #cd」を加えるか「%~dp0" +
                   name + "」と書いてください");
    }
    if (!call.found) continue;
    if (!bat.hf) {
      AddWarning(out, line.number,
                 "no \"REM #hf\": JWC_TEMP.TXT names no drawing, so jwkeys.exe looks for an "
                 "untitled one (無題)",
                 "「REM #hf」がないため JWC_TEMP.TXT に図面名がなく、jwkeys.exe は無題の図面を"
                 "探します");
    }
    if (!call.quoted) {
      AddWarning(out, line.number,
                 "the script is not in double quotes: cmd eats \"^\" and acts on & | < >",
                 "スクリプトが \"…\" で囲まれていません。cmd が「^」を消し、& | < > を解釈します");
    }
    if (call.arguments.script.find(u'%') != std::u16string::npos) {
      AddWarning(out, line.number,
                 "\"%\" in the script: cmd replaces it in a BAT (%% stands for one %)",
                 "スクリプトに「%」があります。BAT では cmd が置き換えます（% を 1 つ書くには %% "
                 "とします）");
    }
    CheckScript(call.arguments, line.number, system, out);
    if (call.arguments.report_flag != 0 && writer > 0) lost.push_back({line.number, writer});
  }
  for (const auto& [line, wrote] : lost) {
    AddError(
        out, line,
        "jwkeys.exe's report (third argument not 0) rewrites JWC_TEMP.TXT with its one "
        "line: what line " +
            std::to_string(wrote) +
            " wrote there is lost; keep it in another file and add it back after jwkeys.exe",
        "jwkeys.exe の報告（第 3 引数が 0 以外）は JWC_TEMP.TXT をその 1 行だけで書き直すため、" +
            std::to_string(wrote) +
            " 行目で書いた内容は失われます。別のファイルに書いておき、jwkeys.exe の後で"
            "JWC_TEMP.TXT に足してください");
  }
  // Stable, so findings on the same line stay in the order the checks added them.
  std::stable_sort(out.begin(), out.end(),
                   [](const BatFinding& a, const BatFinding& b) { return a.line < b.line; });
  return out;
}

}  // namespace jwkeys
