#include "tools/jwc/run_view.h"

#include <set>
#include <utility>

#include "myfunc/myfunc.h"
#include "tools/jwc/entries.h"
#include "tools/jwc/run_report.h"
#include "tools/jwc/svg.h"

namespace jwkeys {

void RunView::Say2(std::string_view en, std::string_view ja, const std::string& rest) {
  io_.Out(std::string(Say(io_, en, ja)) + rest + "\n");
}

void RunView::Start(const BatHeader& bat, const RunPlan& plan, const std::u16string& temp,
                    int selected) {
  const std::string title = ToUtf8(bat.title);
  Say2("transformation: ", "変形: ",
       std::string(Say(io_, "\"", "「")) + title + std::string(Say(io_, "\" (", "」（")) +
           ToUtf8(plan.bat) + std::string(Say(io_, ")", "）")));
  if (!bat.listed) {
    Say2("  no REM #jw or #jww: Jw_cad would not list this BAT; run anyway",
         "  REM #jw も #jww もないため Jw_cad の一覧には出ませんが、このまま実行します");
  }
  std::string what = bat.selection == 0
                         ? std::string(Say(io_, "#h0, nothing selected", "#h0、選択なし"))
                         : std::string(Say(io_, "entities selected: ", "選択した要素: ")) +
                               std::to_string(selected);
  Say2("JWC_TEMP.TXT: ", "JWC_TEMP.TXT: ",
       ToUtf8(temp) + std::string(Say(io_, " (", "（")) + what + std::string(Say(io_, ")", "）")));
  if (!bat.cd) {
    Say2(
        "  no REM #cd: the file went into a folder standing for Jw_cad's, where the BAT runs; "
        "a program beside the BAT (jwkeys.exe, or one that looks in its own folder) will not "
        "find it",
        "  REM #cd がないため、このファイルは Jw_cad のフォルダに見立てた場所に書かれ、BAT も"
        "そこで動きます。BAT と同じフォルダにあるプログラム（jwkeys.exe や、自分のフォルダを"
        "見るもの）からは見つかりません");
  }
  if (!bat.prompt.empty()) Say2("  Jw_cad shows: ", "  Jw_cad の表示: ", ToUtf8(bat.prompt));
  for (std::size_t i = 0; i < bat.options.size() && i < plan.options.size(); ++i) {
    Say2("  option ", "  起動オプション ",
         "%" + std::to_string(i + 1) + " " + ToUtf8(bat.options[i]) + ": " +
             ToUtf8(plan.options[i]));
  }
}

void RunView::Window(const std::u16string& title, bool shown, const std::string& why) {
  if (shown) {
    Say2("stand-in Jw_cad window: ", "Jw_cad の代わりのウィンドウ: ", ToUtf8(title));
  } else {
    Say2("no stand-in Jw_cad window (", "Jw_cad の代わりのウィンドウを出せません（",
         why + std::string(Say(io_, "): jwkeys.exe will find no window",
                               "）。jwkeys.exe はウィンドウを見つけられません")));
  }
}

void RunView::Received(const std::vector<std::string>& lines) {
  if (lines.empty()) {
    Say2("the stand-in window received no keys", "代わりのウィンドウにキーは届きませんでした");
    return;
  }
  Say2("the stand-in window received (as jwc keys writes them):",
       "代わりのウィンドウに届いたもの（jwc keys の書き方）:");
  for (const std::string& line : lines) io_.Out("  " + line + "\n");
}

void RunView::Output(const std::string& line) {
  if (!output_started_) {
    Say2("--- the BAT's console output ---", "--- BAT の画面出力 ---");
    output_started_ = true;
  }
  io_.Out("| " + line + "\n");
}

void RunView::Ended(const BatProcessResult& result, double timeout) {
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

void RunView::Result(const ReadBack& back, const TJGdata* deleted, const TJGdata* added) {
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
  if (back.repeat) {
    Say2("hr: Jw_cad would start the transformation again (not followed here)",
         "hr: Jw_cad は変形をもう一度始めます（jwc run は続けません）");
  }
  if (!back.chain.empty()) {
    Say2("h/: Jw_cad would run ", "h/: Jw_cad は続けて ",
         ToUtf8(back.chain) + std::string(Say(io_, " next (not followed here)",
                                              " を実行します（jwc run は続けません）")));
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
  if (back.outcome != ReadBackOutcome::kDone) return;
  Say2("deleted (hd): ", "削除（hd）: ", deleted ? KindCounts(*deleted, io_) : "0");
  Say2("added: ", "追加: ", added ? KindCounts(*added, io_) : "0");
}

int WriteAfter(const RunPlan& plan, Platform& system, Streams& io, TJGdata& before,
               TJGdata& selection, bool deleted, TJGdata& added) {
  if (!plan.out && !plan.svg) return kExitOk;
  // What stays: both models were read from the same file, so an entity is
  // the same entry of the order list in each.
  if (deleted) {
    std::set<std::pair<Integer, Integer>> gone;
    for (std::size_t k = 0; k < ValidCount(selection.EntNo, selection.EntN); ++k) {
      gone.insert({selection.EntNo[k].yn, selection.EntNo[k].no});
    }
    std::vector<TJwwEntNo> kept;
    for (std::size_t i = 0; i < ValidCount(before.EntNo, before.EntN); ++i) {
      const TJwwEntNo& e = before.EntNo[i];
      if (gone.count({e.yn, e.no}) == 0) kept.push_back(e);
    }
    std::copy(kept.begin(), kept.end(), before.EntNo.begin());
    before.EntN = static_cast<Integer>(kept.size());
  } else {
    selection.EntN = 0;
  }
  const std::string cannot = std::string(Say(io, "cannot write ", "書き込めません: "));
  if (plan.svg) {
    const std::string picture =
        DrawingsToSvg({{&before, kSvgGrey, std::string(Say(io, "kept", "そのまま"))},
                       {&selection, kSvgRed, std::string(Say(io, "deleted", "削除"))},
                       {&added, kSvgBlue, std::string(Say(io, "added", "追加"))}},
                      before.ZumenFile);
    if (!system.WriteWholeFile(*plan.svg, picture)) {
      system.RemoveFile(*plan.svg);
      return Fail(io, kExitIo, cannot + Quoted(*plan.svg));
    }
  }
  if (!plan.out) return kExitOk;
  before.S_Init();
  before.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  added.S_Init();
  added.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  for (Integer i = 0; i < added.t_MemN; ++i) {
    before.SendMem(added.t_Mem[static_cast<std::size_t>(i)]);
  }
  if (!before.SaveTempFile(*plan.out)) return Fail(io, kExitIo, cannot + Quoted(*plan.out));
  return kExitOk;
}

}  // namespace jwkeys
