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
    "Running needs Windows (jwc.exe) or Wine (wine jwc.exe test ...).\n"
    "Exit codes: 0 every case passed, 1 a case failed, 2 a case could not run\n"
    "(a bad case file, a missing drawing or BAT) or bad usage.\n";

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
    "実行には Windows（jwc.exe）か Wine（wine jwc.exe test ...）が要ります。\n"
    "終了コード: 0 すべて合格、1 失敗したケースがある、2 実行できないケースがある\n"
    "（ケースのファイルのまちがい、図面や BAT がない）か使い方のまちがい。\n";

namespace {

namespace fs = std::filesystem;

// "-j N" and "-jN" as --jobs, before "--".
Words TakeShortJobs(const Words& args) {
  Words out;
  bool open = true;
  for (const std::u16string& a : args) {
    if (a == u"--") open = false;
    if (open && a == u"-j") {
      out.push_back(u"--jobs");
    } else if (open && a.size() > 2 && a.starts_with(u"-j")) {
      out.push_back(u"--jobs=" + a.substr(2));
    } else {
      out.push_back(a);
    }
  }
  return out;
}

void PrintRun(const CaseRun& run, Streams& io) {
  const CaseResult& r = run.result;
  const std::string name = ToUtf8(r.name);
  if (r.status == CaseStatus::kPassed) {
    io.Out("PASS " + name + " (" + Num(std::round(r.seconds * 100) / 100) + " s)\n");
    return;
  }
  io.Out("FAIL " + name +
         (r.status == CaseStatus::kBroken
              ? std::string(Say(io, " (could not run)", "（実行できません）"))
              : "") +
         ": " + ToUtf8(r.path) + "\n");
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
    return Fail(io, kExitUsage,
                Quoted(loaded.path) +
                    std::string(Say(
                        io, " is there already; run it with --update to take what comes out now",
                        " はもうあります。今の結果を期待にするには --update で実行します")));
  }
  const fs::path case_dir = fs::absolute(fs::path(loaded.path), ec).parent_path();
  fs::create_directories(case_dir, ec);
  TestCase& test = loaded.read.test;
  test.comments = {u" " + FromUtf8("recorded by jwc test --new")};
  test.bat = fs::absolute(fs::path(parsed.positional[0]), ec)
                 .lexically_relative(case_dir)
                 .generic_u16string();
  test.before.written_in = true;
  if (!ReadTextFileLines(system, parsed.positional[1], nullptr,
                         [&](std::u16string_view line) { test.before.lines.emplace_back(line); })) {
    return Fail(
        io, kExitIo,
        std::string(Say(io, "cannot read ", "読めません: ")) + Quoted(parsed.positional[1]));
  }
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
    return run.result.status == CaseStatus::kBroken ? kExitUsage : kExitIo;
  }
  // A drawing of more than a screenful goes into a file beside the case.
  TestCase current = *run.current;
  const std::u16string stem = fs::path(loaded.path).stem().u16string();
  std::string why;
  if (test.before.lines.size() > kWrittenInLines) {
    current.before = CaseDrawing{stem + u".before.txt", {}, false};
    if (!WriteTextFileLines(system, (case_dir / current.before.file).u16string(),
                            test.before.lines))
      return Fail(io, kExitIo,
                  std::string(Say(io, "cannot write ", "書き込めません: ")) +
                      Quoted((case_dir / current.before.file).u16string()));
  }
  if (current.after && current.after->lines.size() > kWrittenInLines) {
    current.after->file = stem + u".after.txt";
    current.after->written_in = false;
  }
  if (!WriteCurrentCase(loaded, current, system, &why)) return Fail(io, kExitIo, why);
  io.Out(std::string(Say(io, "recorded ", "記録しました: ")) + Quoted(loaded.path) + " (" +
         std::string(OutcomeWord(run.current->outcome)) + ")\n");
  return kExitOk;
}

}  // namespace

int RunTestWith(const Words& given, Platform& system, Streams& io,
                const RunnerFactory& make_runner) {
  std::vector<OptionSpec> specs = ChoiceOptions();
  specs.insert(specs.end(), {{"new", true},
                             {"update", false},
                             {"svg", true},
                             {"junit", true},
                             {"tolerance", true},
                             {"jobs", true}});
  ParsedArgs parsed = ParseArgs(TakeShortJobs(given), specs);
  if (parsed.help) {
    io.Out(Say(io, kTestHelp, kTestHelpJa));
    return kExitOk;
  }
  if (!parsed.error.empty()) return UsageError(io, "test", parsed.error);
  SuiteOptions options;
  options.settings.lang = io.lang;
  if (parsed.Has("tolerance")) {
    auto t = ParseNumbers(parsed.options["tolerance"], 1);
    if (!t || (*t)[0] < 0)
      return UsageError(io, "test",
                        BadValue("--tolerance", "a distance from 0", "0 以上の距離",
                                 parsed.options["tolerance"]));
    options.settings.tolerance = (*t)[0];
  }
  if (parsed.Has("jobs")) {
    auto n = ParseCount(parsed.options["jobs"], 1, 256);
    if (!n)
      return UsageError(io, "test",
                        BadValue("-j", "a number from 1", "1 以上の数", parsed.options["jobs"]));
    options.jobs = *n;
  }
  options.settings.copy_cd_folder = options.jobs > 1;
  options.settings.picture = parsed.Has("svg");
  {
    std::unique_ptr<BatRunner> probe = make_runner();
    std::string why;
    if (!probe->CanRun(&why)) return Fail(io, kExitUsage, why);
  }
  if (parsed.Has("new")) return RecordNew(parsed, system, io, make_runner, options.settings);
  for (const char* choice : {"menu", "point", "option", "area", "name", "timeout"}) {
    if (parsed.Has(choice))
      return UsageError(io, "test",
                        Message{std::string("--") + choice + " goes with --new",
                                std::string("--") + choice + " は --new と使います"});
  }

  std::vector<std::u16string> paths = parsed.positional;
  if (paths.empty()) paths.push_back(u".");
  std::vector<std::u16string> missing;
  const std::vector<std::u16string> cases = FindCases(paths, &missing);
  if (!missing.empty()) {
    return Fail(io, kExitUsage,
                std::string(Say(io, "no such case or folder: ", "ケースもフォルダもありません: ")) +
                    Quoted(missing.front()));
  }
  if (cases.empty()) {
    return Fail(io, kExitUsage,
                Say(io, "no case found (files ending in .jwtest)",
                    "ケース（.jwtest のファイル）がありません"));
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
            io.Out("  " + std::string(Say(io, "picture: ", "図: ")) + ToUtf8(file) + "\n");
          } else {
            ++unwritten;
            io.Err("jwc: " + std::string(Say(io, "cannot write ", "書き込めません: ")) +
                   Quoted(file) + "\n");
          }
        }
        if (update && run.current) {
          std::string why;
          if (WriteCurrentCase(loaded, *run.current, system, &why)) {
            ++updated;
            io.Out("  " +
                   std::string(Say(io, "updated: what came out is now expected",
                                   "更新しました: 今回の結果を期待にしました")) +
                   "\n");
          } else {
            ++unwritten;
            io.Err("jwc: " + why + "\n");
          }
        }
      });
  std::vector<CaseResult> results;
  for (const CaseRun& r : runs) results.push_back(r.result);
  io.Out(TestSummary(results, io.lang));
  if (update) {
    io.Out(std::string(Say(io, "updated: ", "更新: ")) + std::to_string(updated) + "\n");
  }
  if (parsed.Has("junit")) {
    if (!system.WriteWholeFile(parsed.options["junit"], JUnitXml(results, u"jwc test"))) {
      ++unwritten;
      io.Err("jwc: " + std::string(Say(io, "cannot write ", "書き込めません: ")) +
             Quoted(parsed.options["junit"]) + "\n");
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

int RunTest(const Words& args, Platform& system, Streams& io) {
  return RunTestWith(args, system, io, [] { return MakeSystemBatRunner(); });
}

}  // namespace jwkeys
