#include "tools/jwc/cmd_test.h"

#include <cmath>
#include <filesystem>
#include <optional>

#include "jwwgaibu/text_file.h"
#include "myfunc/myfunc.h"
#include "play/bat_runner.h"
#include "tools/jwc/args.h"
#include "tools/jwc/choice_args.h"
#include "tools/jwc/commands.h"
#include "tools/jwc/drawing_input.h"
#include "tools/jwc/file_messages.h"
#include "tools/jwc/test_suite.h"

namespace jwkeys {

const char kTestHelp[] =
    "usage: jwc test [OPTIONS] [PATH...]\n"
    "       jwc test --new NAME [CHOICES] BAT DRAWING\n"
    "\n"
    "Runs a transformation's own cases, each as jwc run plays it, and compares\n"
    "what comes out with what the case expects: the outcome, the error, the\n"
    "drawing after (as a drawing, within a tolerance), and the notices, keys\n"
    "and chain when the case gives them. PATH is a case file (.jwtest) or a\n"
    "folder searched through for them, leaving out folders whose name starts\n"
    "with _ or .; the current folder when none is given.\n"
    "\n"
    "options:\n"
    "  --update              show the differences, then write what came out\n"
    "                        into each failing case as what it expects\n"
    "  --svg DIR             draw each failing case's drawing into DIR/NAME.svg:\n"
    "                        expected grey, missing red, extra blue\n"
    "  --junit FILE          write a JUnit XML report for CI systems\n"
    "  --tolerance D         how far coordinates may lie, in drawing units, for\n"
    "                        cases without their own (a millionth of the\n"
    "                        expected drawing's extent)\n"
    "  -j N, --jobs N        run N cases at once, each in its own folder (1);\n"
    "                        a BAT with REM #cd then runs in a copy of its\n"
    "                        folder's files, and cases that check keys run alone\n"
    "\n"
    "--new NAME records the case NAME (NAME.jwtest) for BAT from one run on\n"
    "DRAWING: the drawing is copied into the case (into NAME.before.txt and\n"
    "NAME.after.txt beside it when longer than 40 lines) and what comes out is\n"
    "taken as expected. The choices are those of jwc run: --menu N, --point X,Y,\n"
    "--option TEXT, --area X1,Y1,X2,Y2, --name PATH, and --timeout SECONDS.\n"
    "\n"
    "A case file holds one \"key: value\" a line (a line starting with # is a\n"
    "comment):\n"
    "  bat: PATH             the BAT, from the case's folder\n"
    "  before: FILE          the drawing; with nothing after the colon, the lines\n"
    "                        below that start with \"| \"\n"
    "  menu: N, point: X,Y, option: TEXT (each once a choice, in order),\n"
    "  area: X1,Y1,X2,Y2, name: PATH, timeout: SECONDS, tolerance: D\n"
    "                        the choices and settings of the run\n"
    "  outcome: done|not-run|error, error: TEXT\n"
    "                        what must come out (done when not given)\n"
    "  after: FILE           the drawing after, as before: (only when given)\n"
    "  notice: TEXT, keys: KEYS, chain: BAT (each a line; none for no line)\n"
    "                        the h# messages, the keys received, the chained\n"
    "                        BATs (checked only when given)\n"
    "\n"
    "Running needs Windows (jwc.exe) or Wine: Debian's wine64 package runs it\n"
    "as /usr/lib/wine/wine64 jwc.exe test ... (other systems: wine jwc.exe).\n"
    "Exit codes: 0 every case passed, 1 a case failed, 2 bad usage, 3 a case\n"
    "could not run (a bad case file, a missing drawing, BAT or choice), no case\n"
    "found, a report that cannot be written, or no way to run a BAT here.\n";

const char kTestHelpJa[] =
    "使い方: jwc test [オプション] [パス...]\n"
    "       jwc test --new 名前 [選択] BAT 図面\n"
    "\n"
    "外部変形のテストケースを jwc run と同じように実行し、結果をケースの期待と\n"
    "比べます: 結果、エラー、あとの図面（図形として、許容差の内で）、ケースに\n"
    "書いてあればメッセージ、キー、連鎖。パスはケースのファイル（.jwtest）か、\n"
    "その中を探すフォルダです（名前が _ か . で始まるフォルダは除きます）。\n"
    "指定しないときはカレントフォルダを探します。\n"
    "\n"
    "オプション:\n"
    "  --update              違いを表示してから、失敗したケースの期待を\n"
    "                        今回の結果で書き換えます\n"
    "  --svg フォルダ        失敗したケースの図面をフォルダ/名前.svg に描きます:\n"
    "                        期待は灰色、足りないものは赤、余分なものは青\n"
    "  --junit ファイル      CI 向けに JUnit XML の報告を書きます\n"
    "  --tolerance D         座標の許容差（図面の単位）。ケースに書いていない\n"
    "                        ときに使います（既定は期待する図面の大きさの百万分の一）\n"
    "  -j N, --jobs N        N 個のケースを同時に、それぞれ専用のフォルダで実行します（1）。\n"
    "                        このとき REM #cd のある BAT はフォルダのファイルの\n"
    "                        コピーで実行し、キーを確かめるケースは単独で実行します\n"
    "\n"
    "--new 名前 は、BAT を図面で 1 回実行して、ケース「名前」（名前.jwtest）を\n"
    "作ります。図面はケースの中に写し（40 行を超えるときは横の 名前.before.txt と\n"
    "名前.after.txt に）、出た結果を期待とします。選択は\n"
    "jwc run と同じです: --menu N、--point X,Y、--option 文字、\n"
    "--area X1,Y1,X2,Y2、--name パス、--timeout 秒。\n"
    "\n"
    "ケースのファイルは 1 行に 1 つ「キー: 値」を書きます（# で始まる行はコメント）:\n"
    "  bat: パス             BAT（ケースのフォルダから）\n"
    "  before: ファイル      図面。コロンの後に何も書かなければ、下に続く\n"
    "                        「| 」で始まる行が図面です\n"
    "  menu: N、point: X,Y、option: 文字（選択 1 つにつき 1 行、尋ねられる順）、\n"
    "  area: X1,Y1,X2,Y2、name: パス、timeout: 秒、tolerance: D\n"
    "                        実行の選択と設定\n"
    "  outcome: done|not-run|error、error: 文字\n"
    "                        出るべき結果（書かなければ done）\n"
    "  after: ファイル       あとの図面。書き方は before: と同じ（書いたときだけ比べます）\n"
    "  notice: 文字、keys: キー、chain: BAT（1 つにつき 1 行。ないことは none）\n"
    "                        h# のメッセージ、届いたキー、連鎖した BAT\n"
    "                        （書いたときだけ比べます）\n"
    "\n"
    "実行には Windows（jwc.exe）か Wine が要ります。Debian では wine64 パッケージの\n"
    "/usr/lib/wine/wine64 jwc.exe test ... で実行します（ほかのシステムでは wine jwc.exe）。\n"
    "終了コード: 0 すべて合格、1 失敗したケースがある、2 使い方のまちがい、\n"
    "3 実行できないケースがある（ケースのファイルのまちがい、図面・BAT・選択がない）、\n"
    "ケースが見つからない、報告を書けない、ここでは BAT を実行できない。\n";

namespace {

namespace fs = std::filesystem;

void PrintRun(const CaseRun& run, Streams& io) {
  const CaseResult& r = run.result;
  const std::string name = ToUtf8(r.name);
  if (r.status == CaseStatus::kPassed) {
    io.Out("PASS " + name + " (" + Num(std::round(r.seconds * 100) / 100) + " s)\n");
    return;
  }
  io.Out(r.status == CaseStatus::kBroken
             ? Say(io, "FAIL {1} (could not run): {2}\n", "FAIL {1}（実行できません）: {2}\n",
                   {name, ToUtf8(r.path)})
             : "FAIL " + name + ": " + ToUtf8(r.path) + "\n");
  std::size_t start = 0;
  while (start < r.report.size()) {
    std::size_t end = r.report.find('\n', start);
    if (end == std::string::npos) end = r.report.size();
    io.Out("  " + r.report.substr(start, end - start) + "\n");
    start = end + 1;
  }
}

// The most lines of a drawing --new writes into the case itself.
constexpr std::size_t kWrittenInLines = 40;

std::u16string CaseFileFor(const std::u16string& name) {
  return name.ends_with(kCaseExtension) ? name : name + kCaseExtension;
}

int RecordNew(ParsedArgs& parsed, Platform& system, Streams& io, const RunnerFactory& make_runner,
              const CaseSettings& settings) {
  if (parsed.positional.size() != 2)
    return UsageError(io, "test",
                      Message{"--new needs BAT and DRAWING", "--new には BAT と図面を指定します"});
  PlayRequest request;
  if (Message bad = ReadChoices(parsed, request); !bad.empty()) return UsageError(io, "test", bad);
  LoadedCase loaded;
  loaded.path = CaseFileFor(parsed.options["new"]);
  loaded.name = CaseName(loaded.path);
  loaded.file_read = true;
  std::error_code ec;
  if (fs::exists(fs::path(loaded.path), ec)) {
    return UsageError(io, "test",
                      Both("{1} is there already; run it with --update to take what comes out now",
                           "{1} はもうあります。今の結果を期待にするには --update で実行します",
                           {Quoted(loaded.path)}));
  }
  const fs::path case_dir = fs::absolute(fs::path(loaded.path), ec).parent_path();
  fs::create_directories(case_dir, ec);
  TestCase& test = loaded.read.test;
  test.comments = {u" " + FromUtf8("recorded by jwc test --new")};
  test.bat = fs::absolute(fs::path(parsed.positional[0]), ec)
                 .lexically_relative(case_dir)
                 .generic_u16string();
  test.before.written_in = true;
  TextEncoding encoding = TextEncoding::kAnsi;
  if (!ReadTextFileLines(system, parsed.positional[1], &encoding,
                         [&](std::u16string_view line) { test.before.lines.emplace_back(line); })) {
    return Fail(io, kExitIo, CannotRead(system, parsed.positional[1]));
  }
  // The case and the drawings beside it in the drawing's encoding.
  test.encoding =
      encoding == TextEncoding::kAnsi ? CaseEncoding::kShiftJis : CaseEncoding::kUtf8Bom;
  test.menus = request.menus;
  for (const Pt& p : request.points) test.points.push_back({p.x, p.y});
  test.options = request.options;
  if (request.area)
    test.area = CaseArea{request.area->x1, request.area->y1, request.area->x2, request.area->y2};
  test.name = request.name;
  if (parsed.Has("timeout")) test.timeout = request.timeout;
  std::unique_ptr<BatRunner> runner = make_runner();
  const CaseRun run = RunCase(loaded, settings, system, *runner, true);
  if (!run.current) {
    PrintRun(run, io);
    return TestExitCode({run.result});
  }
  // A drawing of more than a screenful goes into a file beside the case.
  TestCase current = *run.current;
  const std::u16string stem = fs::path(loaded.path).stem().u16string();
  Message why;
  if (test.before.lines.size() > kWrittenInLines) {
    current.before = CaseDrawing{stem + u".before.txt", {}, false};
    const std::u16string before_file = (case_dir / current.before.file).u16string();
    if (!WriteTextFileLines(system, before_file, test.before.lines, encoding)) {
      return Fail(io, kExitIo, CannotWrite(system, before_file));
    }
  }
  if (current.after && current.after->lines.size() > kWrittenInLines) {
    current.after->file = stem + u".after.txt";
    current.after->written_in = false;
  }
  if (!WriteCurrentCase(loaded, current, system, &why)) return Fail(io, kExitIo, why);
  const CaseOutcome recorded = run.current->outcome;
  io.Out(Say(io, "recorded {1} ({2})\n", "{1} を記録しました（結果: {2}）\n",
             {Quoted(loaded.path), io.lang == Lang::kJapanese
                                       ? (recorded == CaseOutcome::kDone     ? "実行"
                                          : recorded == CaseOutcome::kNotRun ? "未実行"
                                                                             : "エラー")
                                       : OutcomeWord(recorded)}));
  return kExitOk;
}

}  // namespace

int RunTestWith(const Arguments& args, Platform& system, Streams& io,
                const RunnerFactory& make_runner) {
  ParsedArgs parsed;
  if (auto done = ParseCommandArgs(*FindCommand(u"test"), args, io, &parsed)) return *done;
  return RunTestCasesWith(parsed, system, io, make_runner);
}

int RunTestCasesWith(ParsedArgs& parsed, Platform& system, Streams& io,
                     const RunnerFactory& make_runner) {
  SuiteOptions options;
  options.settings.lang = io.lang;
  if (Message bad = ReadTolerance(parsed, &options.settings.tolerance); !bad.empty()) {
    return UsageError(io, "test", bad);
  }
  if (parsed.Has("jobs")) {
    auto n = ParseWhole(parsed.options["jobs"], 1, 256);
    if (!n) {
      return UsageError(io, "test",
                        BadValue("-j needs a number from 1 to 256, not {1}",
                                 "-j には 1 から 256 までの数を指定します（{1} は使えません）",
                                 parsed.options["jobs"]));
    }
    options.jobs = static_cast<int>(*n);
  }
  options.settings.copy_cd_folder = options.jobs > 1;
  options.settings.picture = parsed.Has("svg");
  {
    std::unique_ptr<BatRunner> probe = make_runner();
    std::string why;
    if (!probe->CanRun(&why)) return Fail(io, kExitIo, why);
  }
  if (parsed.Has("new")) return RecordNew(parsed, system, io, make_runner, options.settings);
  for (const char* choice : {"menu", "point", "option", "area", "name", "timeout"}) {
    if (parsed.Has(choice))
      return UsageError(io, "test",
                        Both("--{1} goes with --new", "--{1} は --new と使います", {choice}));
  }

  std::vector<std::u16string> paths = parsed.positional;
  if (paths.empty()) paths.push_back(u".");
  std::vector<std::u16string> missing;
  const std::vector<std::u16string> cases = FindCases(paths, &missing);
  if (!missing.empty()) {
    return Fail(io, kExitIo,
                Both("no such case or folder: {1}", "ケースもフォルダもありません: {1}",
                     {Quoted(missing.front())}));
  }
  if (cases.empty()) {
    return Fail(io, kExitIo,
                Message{"no case found (files ending in .jwtest)",
                        "ケース（.jwtest のファイル）がありません"});
  }
  // A report that cannot be written is said before any case runs.
  if (parsed.Has("junit")) {
    std::error_code ec;
    const fs::path junit(parsed.options["junit"]);
    const fs::path folder = junit.parent_path().empty() ? fs::path(".") : junit.parent_path();
    if (!fs::is_directory(folder, ec)) {
      return Fail(io, kExitIo,
                  CannotWrite(parsed.options["junit"],
                              Say(io, "no such folder", "そのフォルダがありません")));
    }
    if (int rc = CheckOutput(system, parsed.options["junit"], io); rc != kExitOk) return rc;
  }
  const bool update = parsed.Has("update");
  std::optional<fs::path> svg_dir;
  if (parsed.Has("svg")) svg_dir = fs::path(parsed.options["svg"]);
  int updated = 0, unwritten = 0;
  std::vector<CaseRun> runs = RunSuite(
      cases, options, system, make_runner, [&](const LoadedCase& loaded, const CaseRun& run) {
        PrintRun(run, io);
        if (run.result.status != CaseStatus::kFailed) return;
        if (svg_dir && !run.picture.empty()) {
          std::error_code ec;
          fs::create_directories(*svg_dir, ec);
          const std::u16string file = (*svg_dir / (run.result.name + u".svg")).u16string();
          if (system.WriteWholeFile(file, run.picture)) {
            io.Out(Say(io, "  picture: {1}\n", "  図: {1}\n", {ToUtf8(file)}));
          } else {
            ++unwritten;
            Warn(io, CannotWrite(system, file));
          }
        }
        if (update && run.current) {
          Message why;
          if (WriteCurrentCase(loaded, *run.current, system, &why)) {
            ++updated;
            io.Out(Say(io, "  updated: what came out is now expected\n",
                       "  更新しました: 今回の結果を期待にしました\n"));
          } else {
            ++unwritten;
            Warn(io, why);
          }
        }
      });
  std::vector<CaseResult> results;
  for (const CaseRun& r : runs) results.push_back(r.result);
  io.Out(TestSummary(results, io.lang));
  if (update) {
    io.Out(Say(io, "updated: {1}\n", "更新: {1}\n", {std::to_string(updated)}));
  }
  if (parsed.Has("junit")) {
    if (!system.WriteWholeFile(parsed.options["junit"], JUnitXml(results, u"jwc test"))) {
      ++unwritten;
      Warn(io, CannotWrite(system, parsed.options["junit"]));
    }
  }
  if (update) {
    // A case updated now expects what came out.
    for (std::size_t i = 0; i < results.size(); ++i) {
      if (results[i].status == CaseStatus::kFailed && runs[i].current)
        results[i].status = CaseStatus::kPassed;
    }
  }
  const int code = TestExitCode(results);
  return code == 0 && unwritten > 0 ? kExitIo : code;
}

int RunTestCases(ParsedArgs& parsed, Platform& system, Streams& io) {
  return RunTestCasesWith(parsed, system, io, [] { return MakeSystemBatRunner(); });
}

}  // namespace jwkeys
