#include "tools/jwc/run_view.h"

#include <filesystem>
#include <map>
#include <set>
#include <utility>

#include "myfunc/myfunc.h"
#include "play/temp_file.h"
#include "svg/svg.h"
#include "tools/jwc/dump.h"
#include "tools/jwc/file_messages.h"
#include "tools/jwc/kind_counts.h"

namespace jwkeys {

namespace {

class StepView {
 public:
  explicit StepView(Streams& io) : io_(io) {}
  void Start(const PlayStep& step, int index);
  void Window(const std::u16string& title, bool shown, const std::string& why);
  void Received(const std::vector<std::string>& lines);
  void Output(const std::string& line);
  void Ended(const BatProcessResult& result, double timeout);
  void Result(const ReadBack& back, const KindCounts* deleted, const KindCounts* added);
  // One line of the report: the sentence in io's language, filled.
  void WriteLine(std::string_view en, std::string_view ja,
                 std::initializer_list<std::string_view> values = {}) {
    io_.Out(Say(io_, en, ja, values) + "\n");
  }

 private:
  void ListLines(const std::vector<UnplacedLine>& lines, int count);

  Streams& io_;
  bool output_started_ = false;
};

void StepView::Start(const PlayStep& step, int index) {
  const std::string number = std::to_string(index + 1);
  switch (step.reason) {
    case StepReason::kFirst:
      if (index > 0) WriteLine("=== step {1} ===", "=== 手順 {1} ===", {number});
      break;
    case StepReason::kChainWritten:
      WriteLine("=== step {1} (chained: h/ written back) ===",
                "=== 手順 {1}（連鎖: 読み戻した h/） ===", {number});
      break;
    case StepReason::kChainHeader:
      WriteLine("=== step {1} (chained: #h/ in the header) ===",
                "=== 手順 {1}（連鎖: 見出しの #h/） ===", {number});
      break;
    case StepReason::kRepeat:
      WriteLine("=== step {1} (again for hr) ===", "=== 手順 {1}（hr でもう一度） ===", {number});
      break;
  }
  WriteLine("transformation: \"{1}\" ({2})", "変形: 「{1}」（{2}）",
            {ToUtf8(step.memo), ToUtf8(step.bat)});
  if (step.encoding == BatEncoding::kUtf8Bom || step.encoding == BatEncoding::kUtf8WithoutBom) {
    WriteLine(
        "  the BAT is UTF-8: cmd reads a BAT in the console's code page (932, Shift_JIS, on a "
        "Japanese Windows), so its Japanese text reaches cmd garbled and the lines holding it "
        "can fail{1}. Save the BAT as Shift_JIS",
        "  この BAT は UTF-8 です。cmd は BAT をコンソールのコードページ（日本語の Windows では "
        "932、Shift_JIS）で読むため、日本語の部分が化けて cmd に渡り、その行は失敗することが"
        "あります{1}。BAT は Shift_JIS で保存してください",
        {step.encoding == BatEncoding::kUtf8Bom
             ? Say(io_, "; the byte-order mark becomes part of the first line's command",
                   "。先頭の BOM は 1 行目のコマンドの一部になります")
             : Say(io_, "; Jw_cad reads a BAT without a byte-order mark as Shift_JIS",
                   "。BOM のない BAT を Jw_cad は Shift_JIS として読みます")});
  }
  for (const BatFinding& f : step.check_errors) {
    const std::string where = ToUtf8(std::filesystem::path(step.bat).filename().u16string()) +
                              (f.line > 0 ? ":" + std::to_string(f.line) : "");
    WriteLine("  jwc check: {1}: error: {2}", "  jwc check: {1}: エラー: {2}",
              {where, Say(io_, f.en, f.ja)});
  }
  if (!step.check_errors.empty()) {
    WriteLine(
        "  (run anyway: a run under Wine may pass where Windows' cmd fails on these)",
        "  （このまま実行します。Wine では通っても Windows の cmd では失敗することがあります）");
  }
  if (!step.listed) {
    WriteLine("  no REM #jw or #jww: Jw_cad would not list this BAT; run anyway",
              "  REM #jw も #jww もないため Jw_cad の一覧には出ませんが、このまま実行します");
  }
  if (step.menu_item > 0) {
    const auto i = static_cast<std::size_t>(step.menu_item - 1);
    WriteLine("  menu: {1} {2}", "  メニュー: {1} {2}",
              {std::to_string(step.menu_item), i < step.menu.size() ? ToUtf8(step.menu[i]) : ""});
  }
  for (const auto& [directive, p] : step.points) {
    WriteLine("  point {1}: {2},{3}", "  指示点 {1}: {2},{3}",
              {ToUtf8(directive), Num(p.x), Num(p.y)});
  }
  if (!step.args.empty()) {
    std::string args;
    for (std::size_t i = 0; i < step.args.size(); ++i) {
      args += (i == 0 ? "" : ", ") + ("%" + std::to_string(i + 1)) + " " + ToUtf8(step.args[i]);
    }
    WriteLine("  arguments: {1}", "  引数: {1}", {args});
  }
  if (step.selects) {
    WriteLine("JWC_TEMP.TXT: {1} (entities selected: {2})",
              "JWC_TEMP.TXT: {1}（選択した要素: {2}）",
              {ToUtf8(step.temp), std::to_string(step.selected)});
  } else {
    WriteLine("JWC_TEMP.TXT: {1} (#h0, nothing selected)", "JWC_TEMP.TXT: {1}（#h0、選択なし）",
              {ToUtf8(step.temp)});
  }
  if (!step.cd) {
    WriteLine(
        "  no REM #cd: the file went into a folder standing for Jw_cad's, where the BAT runs; "
        "a program beside the BAT (jwkeys.exe, or one that looks in its own folder) will not "
        "find it",
        "  REM #cd がないため、このファイルは Jw_cad のフォルダに見立てた場所に書かれ、BAT も"
        "そこで動きます。BAT と同じフォルダにあるプログラム（jwkeys.exe や、自分のフォルダを"
        "見るもの）からは見つかりません");
  }
  if (!step.prompt.empty()) {
    WriteLine("  Jw_cad shows: {1}", "  Jw_cad の表示: {1}", {ToUtf8(step.prompt)});
  }
}

void StepView::Window(const std::u16string& title, bool shown, const std::string& why) {
  if (shown) {
    WriteLine("stand-in Jw_cad window: {1}", "Jw_cad の代わりのウィンドウ: {1}", {ToUtf8(title)});
  } else {
    WriteLine(
        "no stand-in Jw_cad window ({1}): jwkeys.exe will find no window",
        "Jw_cad の代わりのウィンドウを出せません（{1}）。jwkeys.exe はウィンドウを見つけられません",
        {why});
  }
}

void StepView::Received(const std::vector<std::string>& lines) {
  if (lines.empty()) {
    WriteLine("the stand-in window received no keys", "代わりのウィンドウにキーは届きませんでした");
    return;
  }
  WriteLine("the stand-in window received (as jwc keys writes them):",
            "代わりのウィンドウに届いたもの（jwc keys の書き方）:");
  for (const std::string& line : lines) io_.Out("  " + line + "\n");
}

void StepView::Output(const std::string& line) {
  if (!output_started_) {
    WriteLine("--- the BAT's console output ---", "--- BAT の画面出力 ---");
    output_started_ = true;
  }
  io_.Out("| " + line + "\n");
}

void StepView::Ended(const BatProcessResult& result, double timeout) {
  if (output_started_) WriteLine("--- end ---", "--- ここまで ---");
  if (result.timed_out) {
    WriteLine(
        "time-out: the BAT ran longer than {1} s and was ended with every program it started; "
        "JWC_TEMP.TXT is left as it was for inspection",
        "時間切れ: BAT が {1} 秒を過ぎたため、BAT と BAT が起動したプログラムをすべて終了しました。"
        "JWC_TEMP.TXT は調べられるようそのまま残してあります",
        {Num(timeout)});
    return;
  }
  if (!result.error.empty()) WriteLine("warning: {1}", "警告: {1}", {result.error});
  if (!result.left_running.empty()) {
    std::string names;
    for (const std::u16string& n : result.left_running) names += " " + ToUtf8(n);
    WriteLine(
        "still running when the BAT ended (start without /w?):{1}; Jw_cad reads the file back "
        "without waiting for them",
        "BAT の終了時にまだ動いていたプログラム（/w のない start？）:{1}。Jw_cad はそれを待たずに"
        "ファイルを読み戻します",
        {names});
  }
}

void StepView::ListLines(const std::vector<UnplacedLine>& lines, int count) {
  for (const UnplacedLine& u : lines) {
    io_.Out("  " + std::to_string(u.number) + ": " + EscapeControls(u.text) + "\n");
  }
  if (count > static_cast<int>(lines.size())) io_.Out("  ...\n");
}

void StepView::Result(const ReadBack& back, const KindCounts* deleted, const KindCounts* added) {
  switch (back.outcome) {
    case ReadBackOutcome::kNotRun:
      WriteLine(
          "outcome: not executed (未実行): JWC_TEMP.TXT still starts with hq; Jw_cad changes "
          "nothing",
          "結果: 未実行（JWC_TEMP.TXT の 1 行目が hq のままです。Jw_cad は何も変えません）");
      break;
    case ReadBackOutcome::kError:
      WriteLine("outcome: error \"{1}\" (he): Jw_cad shows it and changes nothing",
                "結果: エラー「{1}」（he）。Jw_cad はこれを表示し、何も変えません",
                {ToUtf8(back.error)});
      break;
    case ReadBackOutcome::kMissing:
      WriteLine("outcome: JWC_TEMP.TXT is gone; Jw_cad changes nothing",
                "結果: JWC_TEMP.TXT がなくなりました。Jw_cad は何も変えません");
      break;
    case ReadBackOutcome::kUnreadable:
      WriteLine("outcome: JWC_TEMP.TXT cannot be read; Jw_cad changes nothing",
                "結果: JWC_TEMP.TXT を読めません。Jw_cad は何も変えません");
      break;
    case ReadBackOutcome::kDone:
      WriteLine("outcome: done", "結果: 実行しました");
      break;
  }
  for (const std::u16string& n : back.notices) {
    WriteLine("notice: {1}", "メッセージ: {1}", {ToUtf8(n)});
  }
  if (back.repeat) WriteLine("hr: run again", "hr: もう一度実行します");
  if (!back.chain.empty()) WriteLine("h/: next {1}", "h/: 続けて {1}", {ToUtf8(back.chain)});
  if (back.five_number_arcs > 0) {
    WriteLine(
        "arcs written as \"ci x y r start end\" (five numbers), taken as Jw_cad draws them; "
        "the library's reader leaves them out: {1}",
        "「ci x y r 始角 終角」（5 つの数）の円弧を Jw_cad と同じく読みました。ライブラリの"
        "読み込みはこの形を省きます: {1}",
        {std::to_string(back.five_number_arcs)});
  }
  if (back.unplaced_count > 0) {
    WriteLine("lines Jw_cad cannot place: {1}", "Jw_cad が読めない行: {1}",
              {std::to_string(back.unplaced_count)});
    ListLines(back.unplaced, back.unplaced_count);
  }
  if (back.not_number_count > 0) {
    WriteLine(
        "lines with a field that is no number where a number belongs (an author's mistake? "
        "the library's reader takes it as 0; no source says what Jw_cad draws): {1}",
        "数の欄に数でないものがある行（書きまちがいでは？ ライブラリの読み込みは 0 とします。"
        "Jw_cad が何を描くかは資料にありません）: {1}",
        {std::to_string(back.not_number_count)});
    ListLines(back.not_numbers, back.not_number_count);
  }
  if (back.trailing_blank_count > 0) {
    WriteLine(
        "lines ending in a blank (the library's reader drops them as an empty last field; no "
        "source says what Jw_cad does; write \">>JWC_TEMP.TXT echo ...\" to avoid it): {1}",
        "空白で終わる行（ライブラリの読み込みは空の最後の欄として捨てます。Jw_cad がどうするかは"
        "資料にありません。「>>JWC_TEMP.TXT echo ...」と書けば避けられます）: {1}",
        {std::to_string(back.trailing_blank_count)});
    ListLines(back.trailing_blank, back.trailing_blank_count);
  }
  if (back.outcome != ReadBackOutcome::kDone) return;
  WriteLine("deleted (hd): {1}", "削除（hd）: {1}",
            {deleted ? KindCountsText(*deleted, io_) : "0"});
  WriteLine("added: {1}", "追加: {1}", {added ? KindCountsText(*added, io_) : "0"});
}

void PrintStep(const PlayStep& step, int index, double timeout, Streams& io) {
  StepView view(io);
  view.Start(step, index);
  for (const PlayNote& n : step.notes)
    view.WriteLine("note: {1}", "注記: {1}", {Say(io, n.en, n.ja)});
  if (!step.run.process.started) return;
  view.Window(step.title, step.run.window_shown, step.run.no_window);
  for (const std::string& line : step.run.output) view.Output(line);
  if (step.run.output_count > static_cast<int>(step.run.output.size())) view.Output("...");
  view.Ended(step.run.process, timeout);
  if (step.run.process.timed_out || step.run.process.interrupted) return;
  if (step.run.window_shown) view.Received(step.run.received);
  const bool done = step.back.outcome == ReadBackOutcome::kDone;
  view.Result(step.back, done && step.back.delete_selection ? &step.deleted : nullptr,
              done ? &step.added : nullptr);
}

// A key for each entity of jg's order list, the same for equal entities of
// two models: its record as jwc dump writes it.
std::vector<std::string> EntityKeys(const TJGdata& jg) {
  std::vector<std::string> keys;
  jg.ForEachEntry([&](const TJwwEntNo& e) {
    std::string key = std::to_string(e.yn);
    nlohmann::ordered_json record = EntityToJson(jg, e);
    if (!record.is_null()) {
      // A polyline's number is the writer's, not the entity's.
      record.erase("CrvNo");
      key += record.dump();
    }
    keys.push_back(std::move(key));
  });
  return keys;
}

// Keeps in a's order list the entries whose key is among b's (each match
// used once) when matched, the others otherwise.
void KeepMatched(TJGdata& a, const std::vector<std::string>& a_keys,
                 const std::vector<std::string>& b_keys, bool matched) {
  std::map<std::string, int> left;
  for (const std::string& k : b_keys) ++left[k];
  std::vector<TJwwEntNo> kept;
  for (std::size_t i = 0; i < a_keys.size(); ++i) {
    int& n = left[a_keys[i]];
    // The library's writer leaves block references out, so the drawing
    // after never holds one: a block of the drawing before stays.
    const bool found = n > 0 || a.EntNo[i].yn == kEntBlock;
    if (found) --n;
    if (found == matched) kept.push_back(a.EntNo[i]);
  }
  std::copy(kept.begin(), kept.end(), a.EntNo.begin());
  a.EntN = static_cast<Integer>(kept.size());
}

}  // namespace

int RunExitCode(PlayStatus status) {
  switch (status) {
    case PlayStatus::kDone:
      return kExitOk;
    case PlayStatus::kChoice:
    case PlayStatus::kOverwrite:
      return kExitUsage;
    case PlayStatus::kBadInput:
    case PlayStatus::kCannotRun:
    case PlayStatus::kIo:
      return kExitIo;
    default:
      return kExitFailed;
  }
}

void PrintPlay(const PlayOutcome& outcome, double timeout, Streams& io) {
  for (std::size_t i = 0; i < outcome.steps.size(); ++i) {
    PrintStep(outcome.steps[i], static_cast<int>(i), timeout, io);
  }
  for (const PlayNote& n : outcome.notes) {
    io.Out(Say(io, "note: {1}\n", "注記: {1}\n", {Say(io, n.en, n.ja)}));
  }
  const std::string_view error = Say(io, outcome.error.en, outcome.error.ja);
  if (outcome.status == PlayStatus::kChainTooLong || outcome.status == PlayStatus::kChainMissing) {
    io.Out(Say(io, "outcome: {1}; Jw_cad keeps what the steps before did\n",
               "結果: {1}。それまでの手順の結果は残ります\n", {error}));
  } else if (outcome.status == PlayStatus::kTooLarge ||
             outcome.status == PlayStatus::kInterrupted) {
    io.Out(Say(io, "outcome: {1}\n", "結果: {1}\n", {error}));
  }
  if (outcome.steps.size() > 1 && outcome.status == PlayStatus::kDone) {
    io.Out(
        Say(io, "BATs run: {1}\n", "実行した BAT: {1}\n", {std::to_string(outcome.steps.size())}));
  }
}

int WriteRunOutputs(const std::u16string& drawing, const PlayOutcome& outcome,
                    const std::optional<std::u16string>& out,
                    const std::optional<std::u16string>& svg, Platform& system, Streams& io) {
  if (!out && !svg) return kExitOk;
  if (out) {
    if (TJGdata before(system); before.OpenTempFile(drawing) && before.EntBlkN > 0) {
      io.Out(Say(io,
                 "note: the library's writer leaves block references out; the drawing's blocks "
                 "are not in --out\n",
                 "注記: ライブラリの書き出しはブロックを書きません。図面のブロックは --out に"
                 "入りません\n"));
    }
    // In the drawing's own encoding, as Jw_cad would save it.
    TJGdata writer(system);
    std::string bytes;
    writer.MojiCode = system.ReadWholeFile(drawing, &bytes) && bytes.starts_with("\xEF\xBB\xBF");
    for (const std::u16string& line : outcome.after) writer.SendMem(line);
    if (!writer.SaveTempFile(*out)) return Fail(io, kExitIo, CannotWrite(system, *out));
  }
  if (!svg) return kExitOk;
  // The drawing after, read back through a file beside the picture.
  const std::u16string after_file = *svg + u".jwc-after";
  TJGdata before(system), deleted(system), after(system), added(system);
  if (!WriteTextFileLines(system, after_file, outcome.after)) {
    return Fail(io, kExitIo, CannotWrite(system, after_file));
  }
  if (!after.OpenTempFile(after_file) || !added.OpenTempFile(after_file)) {
    const Message why = CannotRead(system, after_file);
    system.RemoveFile(after_file);
    return Fail(io, kExitIo, why);
  }
  system.RemoveFile(after_file);
  if (!before.OpenTempFile(drawing) || !deleted.OpenTempFile(drawing)) {
    return Fail(io, kExitIo, CannotRead(system, drawing));
  }
  const std::vector<std::string> before_keys = EntityKeys(before), after_keys = EntityKeys(after);
  KeepMatched(before, before_keys, after_keys, true);
  KeepMatched(deleted, before_keys, after_keys, false);
  KeepMatched(added, after_keys, before_keys, false);
  const std::string picture =
      DrawingsToSvg({{&before, kSvgGrey, std::string(Say(io, "kept", "そのまま"))},
                     {&deleted, kSvgRed, std::string(Say(io, "deleted", "削除"))},
                     {&added, kSvgBlue, std::string(Say(io, "added", "追加"))}},
                    before.ZumenFile);
  if (!system.WriteWholeFile(*svg, picture)) {
    const Message why = CannotWrite(system, *svg);
    system.RemoveFile(*svg);
    return Fail(io, kExitIo, why);
  }
  return kExitOk;
}

}  // namespace jwkeys
