#include "tools/jwc/run_view.h"

#include <map>
#include <set>
#include <utility>

#include "myfunc/myfunc.h"
#include "play/temp_file.h"
#include "svg/svg.h"
#include "tools/jwc/dump.h"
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
  void Say2(std::string_view en, std::string_view ja, const std::string& rest = "") {
    io_.Out(std::string(Say(io_, en, ja)) + rest + "\n");
  }
  std::string S(std::string_view en, std::string_view ja) const {
    return std::string(Say(io_, en, ja));
  }

 private:
  Streams& io_;
  bool output_started_ = false;
};

void StepView::Start(const PlayStep& step, int index) {
  std::string why;
  switch (step.reason) {
    case StepReason::kFirst:
      break;
    case StepReason::kChainWritten:
      why = S(" (chained: h/ written back)", "（連鎖: 読み戻した h/）");
      break;
    case StepReason::kChainHeader:
      why = S(" (chained: #h/ in the header)", "（連鎖: 見出しの #h/）");
      break;
    case StepReason::kRepeat:
      why = S(" (again for hr)", "（hr でもう一度）");
      break;
  }
  if (index > 0 || step.reason != StepReason::kFirst) {
    Say2("=== step ", "=== 手順 ", std::to_string(index + 1) + why + " ===");
  }
  Say2("transformation: ", "変形: ",
       S("\"", "「") + ToUtf8(step.memo) + S("\" (", "」（") + ToUtf8(step.bat) + S(")", "）"));
  if (!step.listed) {
    Say2("  no REM #jw or #jww: Jw_cad would not list this BAT; run anyway",
         "  REM #jw も #jww もないため Jw_cad の一覧には出ませんが、このまま実行します");
  }
  if (step.menu_item > 0) {
    const auto i = static_cast<std::size_t>(step.menu_item - 1);
    Say2("  menu: ", "  メニュー: ",
         std::to_string(step.menu_item) + " " + (i < step.menu.size() ? ToUtf8(step.menu[i]) : ""));
  }
  for (const auto& [directive, p] : step.points) {
    Say2("  point ", "  指示点 ", ToUtf8(directive) + ": " + Num(p.x) + "," + Num(p.y));
  }
  if (!step.args.empty()) {
    std::string args;
    for (std::size_t i = 0; i < step.args.size(); ++i) {
      args += (i == 0 ? "" : ", ") + ("%" + std::to_string(i + 1)) + " " + ToUtf8(step.args[i]);
    }
    Say2("  arguments: ", "  引数: ", args);
  }
  std::string what =
      step.selects ? S("entities selected: ", "選択した要素: ") + std::to_string(step.selected)
                   : S("#h0, nothing selected", "#h0、選択なし");
  Say2("JWC_TEMP.TXT: ", "JWC_TEMP.TXT: ", ToUtf8(step.temp) + S(" (", "（") + what + S(")", "）"));
  if (!step.cd) {
    Say2(
        "  no REM #cd: the file went into a folder standing for Jw_cad's, where the BAT runs; "
        "a program beside the BAT (jwkeys.exe, or one that looks in its own folder) will not "
        "find it",
        "  REM #cd がないため、このファイルは Jw_cad のフォルダに見立てた場所に書かれ、BAT も"
        "そこで動きます。BAT と同じフォルダにあるプログラム（jwkeys.exe や、自分のフォルダを"
        "見るもの）からは見つかりません");
  }
  if (!step.prompt.empty()) Say2("  Jw_cad shows: ", "  Jw_cad の表示: ", ToUtf8(step.prompt));
}

void StepView::Window(const std::u16string& title, bool shown, const std::string& why) {
  if (shown) {
    Say2("stand-in Jw_cad window: ", "Jw_cad の代わりのウィンドウ: ", ToUtf8(title));
  } else {
    Say2("no stand-in Jw_cad window (", "Jw_cad の代わりのウィンドウを出せません（",
         why + std::string(Say(io_, "): jwkeys.exe will find no window",
                               "）。jwkeys.exe はウィンドウを見つけられません")));
  }
}

void StepView::Received(const std::vector<std::string>& lines) {
  if (lines.empty()) {
    Say2("the stand-in window received no keys", "代わりのウィンドウにキーは届きませんでした");
    return;
  }
  Say2("the stand-in window received (as jwc keys writes them):",
       "代わりのウィンドウに届いたもの（jwc keys の書き方）:");
  for (const std::string& line : lines) io_.Out("  " + line + "\n");
}

void StepView::Output(const std::string& line) {
  if (!output_started_) {
    Say2("--- the BAT's console output ---", "--- BAT の画面出力 ---");
    output_started_ = true;
  }
  io_.Out("| " + line + "\n");
}

void StepView::Ended(const BatProcessResult& result, double timeout) {
  if (output_started_) Say2("--- end ---", "--- ここまで ---");
  if (result.timed_out) {
    Say2("time-out: the BAT ran longer than ", "時間切れ: BAT が ",
         Num(timeout) + std::string(Say(
                            io_,
                            " s and was ended with every program it started; JWC_TEMP.TXT is "
                            "left as it was for inspection",
                            " 秒を過ぎたため、BAT と BAT が起動したプログラムをすべて終了しました。"
                            "JWC_TEMP.TXT は調べられるようそのまま残してあります")));
    return;
  }
  if (!result.error.empty()) Say2("warning: ", "警告: ", result.error);
  if (!result.left_running.empty()) {
    std::string names;
    for (const std::u16string& n : result.left_running) names += " " + ToUtf8(n);
    Say2("still running when the BAT ended (start without /w?):",
         "BAT の終了時にまだ動いていたプログラム（/w のない start？）:",
         names + std::string(Say(io_, "; Jw_cad reads the file back without waiting for them",
                                 "。Jw_cad はそれを待たずにファイルを読み戻します")));
  }
}

void StepView::Result(const ReadBack& back, const KindCounts* deleted, const KindCounts* added) {
  switch (back.outcome) {
    case ReadBackOutcome::kNotRun:
      Say2(
          "outcome: not executed (未実行): JWC_TEMP.TXT still starts with hq; Jw_cad changes "
          "nothing",
          "結果: 未実行（JWC_TEMP.TXT の 1 行目が hq のままです。Jw_cad は何も変えません）");
      break;
    case ReadBackOutcome::kError:
      Say2("outcome: error ", "結果: エラー",
           std::string(Say(io_, "\"", "「")) + ToUtf8(back.error) +
               std::string(Say(io_, "\" (he): Jw_cad shows it and changes nothing",
                               "」（he）。Jw_cad はこれを表示し、何も変えません")));
      break;
    case ReadBackOutcome::kMissing:
      Say2("outcome: JWC_TEMP.TXT is gone; Jw_cad changes nothing",
           "結果: JWC_TEMP.TXT がなくなりました。Jw_cad は何も変えません");
      break;
    case ReadBackOutcome::kUnreadable:
      Say2("outcome: JWC_TEMP.TXT cannot be read; Jw_cad changes nothing",
           "結果: JWC_TEMP.TXT を読めません。Jw_cad は何も変えません");
      break;
    case ReadBackOutcome::kDone:
      Say2("outcome: done", "結果: 実行しました");
      break;
  }
  for (const std::u16string& n : back.notices) Say2("notice: ", "メッセージ: ", ToUtf8(n));
  if (back.repeat) Say2("hr: run again", "hr: もう一度実行します");
  if (!back.chain.empty()) {
    Say2("h/: next ", "h/: 続けて ", ToUtf8(back.chain));
  }
  if (back.five_number_arcs > 0) {
    Say2(
        "arcs written as \"ci x y r start end\" (five numbers), taken as Jw_cad draws them; "
        "the library's reader leaves them out: ",
        "「ci x y r 始角 終角」（5 つの数）の円弧を Jw_cad と同じく読みました。ライブラリの"
        "読み込みはこの形を省きます: ",
        std::to_string(back.five_number_arcs));
  }
  if (back.unplaced_count > 0) {
    Say2("lines Jw_cad cannot place: ", "Jw_cad が読めない行: ",
         std::to_string(back.unplaced_count));
    for (const UnplacedLine& u : back.unplaced) {
      io_.Out("  " + std::to_string(u.number) + ": " + EscapeControls(u.text) + "\n");
    }
    if (back.unplaced_count > static_cast<int>(back.unplaced.size())) io_.Out("  ...\n");
  }
  if (back.trailing_blank_count > 0) {
    Say2(
        "lines ending in a blank (the library's reader drops them as an empty last field; no "
        "source says what Jw_cad does; write \">>JWC_TEMP.TXT echo ...\" to avoid it): ",
        "空白で終わる行（ライブラリの読み込みは空の最後の欄として捨てます。Jw_cad がどうするかは"
        "資料にありません。「>>JWC_TEMP.TXT echo ...」と書けば避けられます）: ",
        std::to_string(back.trailing_blank_count));
    for (const UnplacedLine& u : back.trailing_blank) {
      io_.Out("  " + std::to_string(u.number) + ": " + EscapeControls(u.text) + "\n");
    }
    if (back.trailing_blank_count > static_cast<int>(back.trailing_blank.size()))
      io_.Out("  ...\n");
  }
  if (back.outcome != ReadBackOutcome::kDone) return;
  Say2("deleted (hd): ", "削除（hd）: ", deleted ? KindCountsText(*deleted, io_) : "0");
  Say2("added: ", "追加: ", added ? KindCountsText(*added, io_) : "0");
}

void PrintStep(const PlayStep& step, int index, double timeout, Streams& io) {
  StepView view(io);
  view.Start(step, index);
  for (const PlayNote& n : step.notes)
    view.Say2("note: ", "注記: ", std::string(Say(io, n.en, n.ja)));
  if (!step.run.process.started) return;
  view.Window(step.title, step.run.window_shown, step.run.no_window);
  for (const std::string& line : step.run.output) view.Output(line);
  if (step.run.output_count > static_cast<int>(step.run.output.size())) view.Output("...");
  view.Ended(step.run.process, timeout);
  if (step.run.process.timed_out) return;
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

void PrintPlay(const PlayOutcome& outcome, double timeout, Streams& io) {
  for (std::size_t i = 0; i < outcome.steps.size(); ++i) {
    PrintStep(outcome.steps[i], static_cast<int>(i), timeout, io);
  }
  for (const PlayNote& n : outcome.notes)
    io.Out(std::string(Say(io, "note: ", "注記: ")) + std::string(Say(io, n.en, n.ja)) + "\n");
  if (outcome.status == PlayStatus::kChainTooLong || outcome.status == PlayStatus::kChainMissing ||
      outcome.status == PlayStatus::kTooLarge) {
    const bool chain = outcome.status != PlayStatus::kTooLarge;
    io.Out(std::string(Say(io, "outcome: ", "結果: ")) +
           std::string(Say(io, outcome.error.en, outcome.error.ja)) +
           (chain ? std::string(Say(io, "; Jw_cad keeps what the steps before did",
                                    "。それまでの手順の結果は残ります"))
                  : "") +
           "\n");
  }
  if (outcome.steps.size() > 1 && outcome.status == PlayStatus::kDone) {
    io.Out(std::string(Say(io, "BATs run: ", "実行した BAT: ")) +
           std::to_string(outcome.steps.size()) + "\n");
  }
}

int WriteRunOutputs(const std::u16string& drawing, const PlayOutcome& outcome,
                    const std::optional<std::u16string>& out,
                    const std::optional<std::u16string>& svg, Platform& system, Streams& io) {
  if (!out && !svg) return kExitOk;
  const std::string cannot = std::string(Say(io, "cannot write ", "書き込めません: "));
  if (out) {
    if (TJGdata before(system); before.OpenTempFile(drawing) && before.EntBlkN > 0) {
      io.Out(std::string(Say(io,
                             "note: the library's writer leaves block references out; the "
                             "drawing's blocks are not in --out",
                             "注記: ライブラリの書き出しはブロックを書きません。図面のブロックは "
                             "--out に入りません")) +
             "\n");
    }
    // In the drawing's own encoding, as Jw_cad would save it.
    TJGdata writer(system);
    std::string bytes;
    writer.MojiCode = system.ReadWholeFile(drawing, &bytes) && bytes.starts_with("\xEF\xBB\xBF");
    for (const std::u16string& line : outcome.after) writer.SendMem(line);
    if (!writer.SaveTempFile(*out)) return Fail(io, kExitIo, cannot + Quoted(*out));
  }
  if (!svg) return kExitOk;
  // The drawing after, read back through a file beside the picture.
  const std::u16string after_file = *svg + u".jwc-after";
  TJGdata before(system), deleted(system), after(system), added(system);
  if (!WriteTextFileLines(system, after_file, outcome.after)) {
    return Fail(io, kExitIo, cannot + Quoted(after_file));
  }
  const bool read = before.OpenTempFile(drawing) && deleted.OpenTempFile(drawing) &&
                    after.OpenTempFile(after_file) && added.OpenTempFile(after_file);
  system.RemoveFile(after_file);
  if (!read) return Fail(io, kExitIo, cannot + Quoted(*svg));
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
    system.RemoveFile(*svg);
    return Fail(io, kExitIo, cannot + Quoted(*svg));
  }
  return kExitOk;
}

}  // namespace jwkeys
