#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "myfunc/myfunc.h"
#include "play/bat_runner.h"
#include "play/play.h"
#include "tools/jwc/args.h"
#include "tools/jwc/choice_args.h"
#include "tools/jwc/commands.h"
#include "tools/jwc/run_view.h"

namespace jwkeys {

const char kRunHelp[] =
    "usage: jwc run [OPTIONS] BAT DRAWING\n"
    "\n"
    "Plays Jw_cad's side of an external transformation: writes JWC_TEMP.TXT\n"
    "for BAT from DRAWING (an exchange file holding the drawing) as BAT's\n"
    "directives ask, runs BAT with cmd /c, and reads JWC_TEMP.TXT back as\n"
    "Jw_cad would. A chain (h/NAME.BAT written back, or REM #h/NAME.BAT) is\n"
    "followed with the drawing as changed so far, the name taken from the\n"
    "folder of BAT; hr runs the BAT again. DRAWING is never changed.\n"
    "\n"
    "The choices, in the order Jw_cad asks for them, across the whole chain:\n"
    "  --menu N              the item of a menu BAT (REM #hm); it reaches the\n"
    "                        BAT as %1\n"
    "  --point X,Y           a point for each pick (#1, #2...; #99# takes the\n"
    "                        points left; #1ln, #1ci, #1ch the nearest line,\n"
    "                        circle or arc, text)\n"
    "  --option TEXT         the answer to each #c or #f; the BAT receives the\n"
    "                        prompt's text after /_ followed by TEXT (after the\n"
    "                        menu item when there is one), nothing when empty\n"
    "\n"
    "options:\n"
    "  --name PATH           the drawing's path for the file= line (#hf);\n"
    "                        DRAWING's own file= line when not given\n"
    "  --area X1,Y1,X2,Y2    select only what lies inside this rectangle\n"
    "  --max-chain N         BATs a chain runs at most (8)\n"
    "  --repeat N            runs again after hr at most (1)\n"
    "  --timeout SECONDS     end each BAT and what it started after this (60)\n"
    "  --max-size MB         read JWC_TEMP.TXT back only up to this size (64)\n"
    "  --out FILE            write the drawing after the transformation\n"
    "  --svg FILE            draw before and after: kept grey, deleted red,\n"
    "                        added blue\n"
    "\n"
    "With REM #cd, JWC_TEMP.TXT goes into BAT's folder, which is the current\n"
    "folder; without it into a temporary folder standing for Jw_cad's.\n"
    "Where the sources leave a directive's meaning open, a note says what\n"
    "the run did. Before the run, the errors jwc check finds in BAT are\n"
    "listed: Wine's cmd lets some pass that fail on Windows. A user's\n"
    "JWC_TEMP.TXT beside a #cd BAT is moved aside while the run writes its own\n"
    "there, and put back after it (also after a failure or Ctrl+C).\n"
    "Running needs Windows (jwc.exe) or Wine: Debian's wine64 package runs it\n"
    "as /usr/lib/wine/wine64 jwc.exe run ... (other systems: wine jwc.exe).\n"
    "\n"
    "Exit codes: 0 done, 1 not executed (hq left), an he error, a time-out,\n"
    "JWC_TEMP.TXT gone or too large, or a chain that breaks or runs too long,\n"
    "2 bad usage (a choice missing, an output that would overwrite DRAWING),\n"
    "3 BAT or DRAWING cannot be read, an output cannot be written, or no way to\n"
    "run a BAT here.\n";

const char kRunHelpJa[] =
    "使い方: jwc run [オプション] BAT 図面\n"
    "\n"
    "外部変形の Jw_cad の役をします: 図面（図形の入った交換ファイル）から\n"
    "BAT の指定どおりに JWC_TEMP.TXT を書き、BAT を cmd /c で実行し、\n"
    "JWC_TEMP.TXT を Jw_cad と同じように読み戻します。連鎖（読み戻した\n"
    "h/NAME.BAT や REM #h/NAME.BAT）はそこまでに変わった図面で続け、名前は\n"
    "BAT のフォルダから見ます。hr では BAT をもう一度実行します。\n"
    "図面は書き換えません。\n"
    "\n"
    "選択は Jw_cad が尋ねる順に、連鎖全体を通して指定します:\n"
    "  --menu N              メニューのある BAT（REM #hm）の項目。BAT には %1 で\n"
    "                        渡ります\n"
    "  --point X,Y           指示点（#1、#2…）ごとに 1 点。#99# は残りの点を\n"
    "                        すべて取り、#1ln・#1ci・#1ch はいちばん近い線・\n"
    "                        円か円弧・文字を取ります\n"
    "  --option 文字         #c や #f ごとの答え。BAT にはプロンプトの /_ の後ろの\n"
    "                        文字に続けて渡ります（メニューがあればその番号の後）。\n"
    "                        空なら何も渡りません\n"
    "\n"
    "オプション:\n"
    "  --name パス           file= の行（#hf）に書く図面のパス。\n"
    "                        指定しないときは図面の file= の行\n"
    "  --area X1,Y1,X2,Y2    この長方形の中にあるものだけを選びます\n"
    "  --max-chain N         連鎖で実行する BAT の数の上限（8）\n"
    "  --repeat N            hr でもう一度実行する回数の上限（1）\n"
    "  --timeout 秒          この時間が過ぎたら BAT とそれが起動したものを終わらせます（60）\n"
    "  --max-size MB         JWC_TEMP.TXT をこの大きさまでしか読み戻しません（64）\n"
    "  --out ファイル        変形のあとの図面を書きます\n"
    "  --svg ファイル        変形の前とあとを描きます: そのまま灰色、消えたもの赤、\n"
    "                        増えたもの青\n"
    "\n"
    "REM #cd があれば JWC_TEMP.TXT は BAT のフォルダ（カレントフォルダ）に、\n"
    "なければ Jw_cad のフォルダの代わりの一時フォルダに書きます。\n"
    "指定の意味が資料で決まっていないところは、何をしたかを注記で示します。\n"
    "実行の前に、jwc check が BAT に見つけるエラーを示します。Wine の cmd では\n"
    "通っても Windows では失敗するものがあるためです。#cd の BAT の横に\n"
    "JWC_TEMP.TXT があれば、実行が自分のものを書く間よけておき、終わったら\n"
    "（失敗や Ctrl+C のあとも）元に戻します。\n"
    "実行には Windows（jwc.exe）か Wine が要ります。Debian では wine64 パッケージの\n"
    "/usr/lib/wine/wine64 jwc.exe run ... で実行します（ほかのシステムでは wine jwc.exe）。\n"
    "\n"
    "終了コード: 0 完了、1 未実行（hq のまま）・he のエラー・時間切れ・\n"
    "JWC_TEMP.TXT がないか大きすぎる・連鎖が切れたか長すぎる、2 使い方のまちがい\n"
    "（選択が足りない、出力が図面を上書きする）、3 BAT や図面を読めない・出力を\n"
    "書けない・ここでは BAT を実行できない。\n";

int RunTransformation(ParsedArgs& parsed, Platform& system, Streams& io) {
  PlayRequest request;
  request.bat = parsed.positional[0];
  request.drawing = parsed.positional[1];
  if (Message bad = ReadChoices(parsed, request); !bad.empty()) return UsageError(io, "run", bad);
  // The limits, each a whole number in its range.
  struct Limit {
    const char* name;
    std::int64_t low, high;
    const char* en;
    const char* ja;
    std::function<void(std::int64_t)> take;
  };
  const Limit limits[] = {
      {"max-chain", 1, 1000, "--max-chain needs a number from 1 to 1000, not {1}",
       "--max-chain には 1 から 1000 までの数を指定します（{1} は使えません）",
       [&](std::int64_t n) { request.max_chain = static_cast<int>(n); }},
      {"repeat", 0, 1000, "--repeat needs a number from 0 to 1000, not {1}",
       "--repeat には 0 から 1000 までの数を指定します（{1} は使えません）",
       [&](std::int64_t n) { request.repeat = static_cast<int>(n); }},
      {"max-size", 1, 1 << 20, "--max-size needs megabytes from 1, not {1}",
       "--max-size には 1 以上のメガバイト数を指定します（{1} は使えません）",
       [&](std::int64_t n) { request.max_temp_bytes = static_cast<std::uintmax_t>(n) << 20; }},
  };
  for (const Limit& limit : limits) {
    if (!parsed.Has(limit.name)) continue;
    const auto n = ParseWhole(parsed.options[limit.name], limit.low, limit.high);
    if (!n) return UsageError(io, "run", BadValue(limit.en, limit.ja, parsed.options[limit.name]));
    limit.take(*n);
  }
  std::optional<std::u16string> out, svg;
  if (parsed.Has("out")) out = parsed.options["out"];
  if (parsed.Has("svg")) svg = parsed.options["svg"];
  // DRAWING is only ever read: not an output either.
  for (const std::optional<std::u16string>& written : {out, svg}) {
    std::error_code ec;
    if (written && std::filesystem::equivalent(std::filesystem::path(*written),
                                               std::filesystem::path(request.drawing), ec)) {
      return UsageError(io, "run",
                        Both("{1} would be overwritten by this run; give the drawing another name",
                             "{1} はこの実行で上書きされてしまいます。図面は別の名前にしてください",
                             {Quoted(request.drawing)}));
    }
  }
  std::unique_ptr<BatRunner> runner = MakeSystemBatRunner();
  const PlayOutcome outcome = Play(request, system, *runner);
  PrintPlay(outcome, request.timeout, io);
  const Message error{outcome.error.en, outcome.error.ja};
  switch (outcome.status) {
    case PlayStatus::kChoice:
    case PlayStatus::kOverwrite:
      return UsageError(io, "run", error);
    case PlayStatus::kBadInput:
    case PlayStatus::kCannotRun:
    case PlayStatus::kIo:
      return Fail(io, RunExitCode(outcome.status), error);
    case PlayStatus::kDone:
      break;
    default:
      return RunExitCode(outcome.status);
  }
  return WriteRunOutputs(request.drawing, outcome, out, svg, system, io);
}

}  // namespace jwkeys
