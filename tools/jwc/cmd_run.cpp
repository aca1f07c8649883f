#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "jwwgaibu/text_file.h"
#include "myfunc/myfunc.h"
#include "tools/jwc/args.h"
#include "bat/bat_file.h"
#include "tools/jwc/bat_process.h"
#include "tools/jwc/commands.h"
#include "tools/jwc/drawing_input.h"
#include "tools/jwc/run_readback.h"
#include "tools/jwc/run_report.h"
#include "tools/jwc/run_standin.h"
#include "tools/jwc/run_temp.h"
#include "tools/jwc/run_view.h"

namespace jwkeys {

const char kRunHelp[] =
    "usage: jwc run [OPTIONS] BAT DRAWING\n"
    "\n"
    "Plays Jw_cad's side of one external transformation: writes JWC_TEMP.TXT\n"
    "for BAT from DRAWING (an exchange file holding the drawing) as BAT's\n"
    "directives ask, runs BAT with cmd /c, and reads JWC_TEMP.TXT back as\n"
    "Jw_cad would. DRAWING is never changed.\n"
    "\n"
    "options:\n"
    "  --name PATH           the drawing's path for the file= line (#hf);\n"
    "                        DRAWING's own file= line when not given\n"
    "  --area X1,Y1,X2,Y2    select only what lies inside this rectangle\n"
    "  --point X,Y           a point for each #0..#99 directive, in order\n"
    "  --option TEXT         a start-up option for each #c directive (%1, %2...)\n"
    "  --timeout SECONDS     end the BAT and what it started after this (60)\n"
    "  --out FILE            write the drawing after the transformation\n"
    "  --svg FILE            draw before and after: kept grey, deleted red,\n"
    "                        added blue\n"
    "\n"
    "With REM #cd, JWC_TEMP.TXT goes into BAT's folder, which is the current\n"
    "folder; without it into a temporary folder standing for Jw_cad's.\n"
    "Running needs Windows (jwc.exe) or Wine (wine jwc.exe run ...).\n"
    "\n"
    "Exit codes: 0 done, 1 not executed (hq left), an he error, a time-out or\n"
    "JWC_TEMP.TXT gone, 2 bad usage or input, or no way to run a BAT here.\n";

const char kRunHelpJa[] =
    "使い方: jwc run [オプション] BAT 図面\n"
    "\n"
    "外部変形 1 回分の Jw_cad の役をします: 図面（図形の入った交換ファイル）から\n"
    "BAT の指定どおりに JWC_TEMP.TXT を書き、BAT を cmd /c で実行し、\n"
    "JWC_TEMP.TXT を Jw_cad と同じように読み戻します。図面は書き換えません。\n"
    "\n"
    "オプション:\n"
    "  --name パス           file= の行（#hf）に書く図面のパス。\n"
    "                        指定しないときは図面の file= の行\n"
    "  --area X1,Y1,X2,Y2    この長方形の中にあるものだけを選びます\n"
    "  --point X,Y           #0..#99 の指定ごとに 1 点、順に\n"
    "  --option 文字         #c の指定ごとに起動オプション（%1、%2...）\n"
    "  --timeout 秒          この時間が過ぎたら BAT とそれが起動したものを終わらせます（60）\n"
    "  --out ファイル        変形のあとの図面を書きます\n"
    "  --svg ファイル        変形の前とあとを描きます: そのまま灰色、消えたもの赤、\n"
    "                        増えたもの青\n"
    "\n"
    "REM #cd があれば JWC_TEMP.TXT は BAT のフォルダ（カレントフォルダ）に、\n"
    "なければ Jw_cad のフォルダの代わりの一時フォルダに書きます。\n"
    "実行には Windows（jwc.exe）か Wine（wine jwc.exe run ...）が要ります。\n"
    "\n"
    "終了コード: 0 完了、1 未実行（hq のまま）・he のエラー・時間切れ・\n"
    "JWC_TEMP.TXT がない、2 使い方や入力のまちがい・ここでは BAT を実行できない。\n";

namespace {

std::filesystem::path FsPath(const std::u16string& p) { return std::filesystem::path(p); }
std::u16string U16(const std::filesystem::path& p) { return p.u16string(); }

// count numbers separated by commas, nothing else.
std::optional<std::vector<double>> ParseNumbers(const std::u16string& text, std::size_t count) {
  std::vector<double> values;
  std::string s = ToUtf8(text);
  std::size_t start = 0;
  for (;;) {
    std::size_t comma = s.find(',', start);
    std::string part =
        s.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    char* end = nullptr;
    double v = std::strtod(part.c_str(), &end);
    if (part.empty() || end != part.c_str() + part.size() || !std::isfinite(v)) return std::nullopt;
    values.push_back(v);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (values.size() != count) return std::nullopt;
  return values;
}

// True when bytes look like an exchange file: text, its first line a line
// Jw_cad writes first ("hq", "file=", a setting "h...").
bool LooksLikeExchangeFile(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  if (bytes.substr(0, 4096).find('\0') != std::string_view::npos) return false;
  return bytes.starts_with("h") || bytes.starts_with("file=");
}

std::string Line(const Streams& io, std::string_view en, std::string_view ja) {
  return std::string(Say(io, en, ja));
}

}  // namespace

int RunRun(const Words& args, Platform& system, Streams& io) {
  ParsedArgs parsed = ParseArgs(args, {{"name", true},
                                       {"area", true},
                                       {"point", true},
                                       {"option", true},
                                       {"timeout", true},
                                       {"out", true},
                                       {"svg", true}});
  if (parsed.help) {
    io.Out(Say(io, kRunHelp, kRunHelpJa));
    return kExitOk;
  }
  if (!parsed.error.empty()) return UsageError(io, "run", parsed.error);
  if (parsed.positional.size() != 2)
    return UsageError(io, "run", Message{"give BAT and DRAWING", "BAT と図面を指定します"});
  RunPlan plan;
  plan.bat = parsed.positional[0];
  plan.drawing = parsed.positional[1];
  if (parsed.Has("timeout")) {
    auto t = ParseNumbers(parsed.options["timeout"], 1);
    if (!t || (*t)[0] <= 0 || (*t)[0] > 86400) {
      const std::string given = Quoted(parsed.options["timeout"]);
      return UsageError(
          io, "run",
          Message{"--timeout needs seconds above 0, not " + given,
                  "--timeout には 0 より大きい秒数を指定します（" + given + " は使えません）"});
    }
    plan.timeout = (*t)[0];
  }
  if (parsed.Has("area")) {
    auto a = ParseNumbers(parsed.options["area"], 4);
    if (!a) {
      const std::string given = Quoted(parsed.options["area"]);
      return UsageError(
          io, "run",
          Message{"--area needs X1,Y1,X2,Y2, not " + given,
                  "--area には X1,Y1,X2,Y2 を指定します（" + given + " は使えません）"});
    }
    plan.request.area = Area{(*a)[0], (*a)[1], (*a)[2], (*a)[3]};
  }
  for (const std::u16string& p : parsed.all["point"]) {
    auto xy = ParseNumbers(p, 2);
    if (!xy) {
      return UsageError(io, "run",
                        Message{"--point needs X,Y, not " + Quoted(p),
                                "--point には X,Y を指定します（" + Quoted(p) + " は使えません）"});
    }
    plan.request.points.push_back({(*xy)[0], (*xy)[1]});
  }
  plan.options = parsed.all["option"];
  if (parsed.Has("out")) plan.out = parsed.options["out"];
  if (parsed.Has("svg")) plan.svg = parsed.options["svg"];
  if (parsed.Has("name")) plan.name = parsed.options["name"];
  return RunTransformation(plan, system, io);
}

int RunTransformation(const RunPlan& plan, Platform& system, Streams& io) {
  if (std::string why; !CanRunBats(&why)) return Fail(io, kExitUsage, why);
  // --- The BAT and its directives ---------------------------------------
  std::string bat_bytes;
  if (plan.bat.empty() || !system.FileExists(plan.bat) ||
      !system.ReadWholeFile(plan.bat, &bat_bytes)) {
    return Fail(io, kExitUsage,
                Line(io, "cannot read the BAT ", "BAT を読めません: ") + Quoted(plan.bat));
  }
  BatFile bat = ReadBatFile(bat_bytes, system);
  if (!bat.bad_directives.empty()) {
    for (const BatFinding& f : bat.bad_directives) {
      io.Err(ToUtf8(plan.bat) + ":" + std::to_string(f.line) + ": " + Line(io, f.en, f.ja) + "\n");
    }
    return Fail(io, kExitUsage,
                Line(io, "Jw_cad cannot run a BAT with these directives (see jwc check)",
                     "この指定では Jw_cad は実行できません（jwc check で確認できます）"));
  }
  if (plan.request.points.size() != bat.points.size()) {
    return UsageError(io, "run",
                      Line(io, "the BAT asks for ", "この BAT は指示点を ") +
                          std::to_string(bat.points.size()) +
                          Line(io, " points (#0..#99); give one --point X,Y for each",
                               " 個求めます（#0～#99）。--point X,Y をその数だけ指定してください"));
  }
  if (plan.options.size() != bat.options.size()) {
    return UsageError(io, "run",
                      Line(io, "the BAT asks for ", "この BAT は起動オプションを ") +
                          std::to_string(bat.options.size()) +
                          Line(io, " options (#c); give one --option TEXT for each",
                               " 個求めます（#c）。--option をその数だけ指定してください"));
  }

  // --- The drawing --------------------------------------------------------
  std::string drawing_bytes;
  if (!system.FileExists(plan.drawing) || !system.ReadWholeFile(plan.drawing, &drawing_bytes)) {
    return Fail(io, kExitUsage,
                Line(io, "cannot read the drawing ", "図面を読めません: ") + Quoted(plan.drawing));
  }
  if (!LooksLikeExchangeFile(drawing_bytes)) {
    return Fail(
        io, kExitUsage,
        Quoted(plan.drawing) +
            Line(io, " is not an exchange file (its first line should be hq, file= or h...)",
                 " は JWC_TEMP.TXT 形式の図面ではありません（1 行目は hq、file= などです）"));
  }
  TJGdata before(system), selection(system);
  if (LoadDrawing(system, plan.drawing, io, before) != kExitOk ||
      LoadDrawing(system, plan.drawing, io, selection) != kExitOk) {
    return kExitUsage;
  }
  if (bat.selection == 0) {
    selection.EntN = 0;
  } else if (plan.request.area) {
    KeepInside(selection, *plan.request.area);
  }

  // --- JWC_TEMP.TXT -------------------------------------------------------
  std::error_code ec;
  const std::filesystem::path bat_path = std::filesystem::absolute(FsPath(plan.bat), ec);
  std::filesystem::path folder = bat_path.parent_path();
  if (!bat.cd) {
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    folder = std::filesystem::temp_directory_path(ec) / ("jwc-jww-" + std::to_string(stamp));
    std::filesystem::create_directories(folder, ec);
    if (ec) {
      return Fail(
          io, kExitIo,
          Line(io, "cannot make the folder ", "フォルダを作れません: ") + Quoted(U16(folder)));
    }
  }
  const std::u16string temp = U16(folder / "JWC_TEMP.TXT");
  // DRAWING is only ever read: not the file the run writes, nor an output.
  for (const std::optional<std::u16string>& written :
       {std::optional<std::u16string>(temp), plan.out, plan.svg}) {
    std::error_code same_ec;
    if (written && std::filesystem::equivalent(FsPath(*written), FsPath(plan.drawing), same_ec)) {
      return Fail(io, kExitUsage,
                  Quoted(plan.drawing) +
                      Line(io, " would be overwritten by this run; give the drawing another name",
                           " はこの実行で上書きされてしまいます。図面は別の名前にしてください"));
    }
  }
  TempRequest request = plan.request;
  request.drawing_name = plan.name ? *plan.name : before.ZumenFile;
  selection.MojiCode = bat.encoding == BatEncoding::kUtf8Bom;
  const int selected = FillTempFile(selection, bat, request);
  if (!selection.SaveTempFile(temp)) {
    return Fail(io, kExitIo, Line(io, "cannot write ", "書き込めません: ") + Quoted(temp));
  }
  RunView view(io);
  view.Start(bat, plan, temp, selected);
  // Jw_cad's window for the drawing, which jwkeys.exe looks for.
  const std::u16string title = JwCadTitle(request.drawing_name);
  std::string no_window;
  std::unique_ptr<RunStandin> standin = OpenRunStandin(title, &no_window);
  view.Window(title, standin != nullptr, no_window);

  // --- The BAT ------------------------------------------------------------
  BatProcessRequest run;
  run.bat = U16(bat_path);
  run.args = plan.options;
  run.folder = U16(folder);
  run.timeout_seconds = plan.timeout;
  run.on_output = [&](const std::string& line) { view.Output(line); };
  run.on_idle = [&] {
    if (standin) standin->Serve();
  };
  BatProcessResult result = RunBatProcess(run);
  if (!result.started) return Fail(io, kExitUsage, result.error);
  view.Ended(result, plan.timeout);
  if (standin) view.Received(standin->Received());
  standin.reset();
  if (result.timed_out) return kExitIo;

  // --- Reading back -------------------------------------------------------
  ReadBack back = ReadTempBack(system, temp);
  TJGdata added(system);
  if (!back.drawing_lines.empty()) {
    const std::u16string lines_file = temp + u".jwc-read";
    if (!WriteTextFileLines(system, lines_file, back.drawing_lines) ||
        !added.OpenTempFile(lines_file)) {
      system.RemoveFile(lines_file);
      return Fail(io, kExitIo, Line(io, "cannot write ", "書き込めません: ") + Quoted(lines_file));
    }
    system.RemoveFile(lines_file);
  }
  const bool done = back.outcome == ReadBackOutcome::kDone;
  view.Result(back, done && back.delete_selection ? &selection : nullptr, done ? &added : nullptr);
  if (!done) return kExitIo;
  return WriteAfter(plan, system, io, before, selection, back.delete_selection, added);
}

}  // namespace jwkeys
