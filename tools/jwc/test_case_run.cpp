#include "tools/jwc/test_case_run.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "bat/bat_file.h"
#include "drawdiff/drawdiff.h"
#include "jwwgaibu/jwwgaibu.h"
#include "jwwgaibu/text_file.h"
#include "myfunc/myfunc.h"
#include "tools/jwc/diff_report.h"
#include "tools/jwc/file_messages.h"

namespace jwkeys {

namespace {

namespace fs = std::filesystem;

std::string U8(const fs::path& p) { return ToUtf8(p.u16string()); }

// The report of one case, in one language.
class Report {
 public:
  explicit Report(Lang lang) : ja_(lang == Lang::kJapanese) {}
  // A line: the sentence in the report's language, filled.
  void Add(std::string_view en, std::string_view ja,
           std::initializer_list<std::string_view> values = {}) {
    text += Fill(ja_ ? ja : en, values) + "\n";
  }
  // A message made in both languages, in the report's.
  std::string_view Pick(const std::string& en, const std::string& ja) const {
    return ja_ ? ja : en;
  }
  bool ja() const { return ja_; }
  std::string text;

 private:
  bool ja_;
};

std::string OutcomeText(CaseOutcome outcome, const std::u16string& error) {
  std::string word(OutcomeWord(outcome));
  if (outcome == CaseOutcome::kError) word += " \"" + EscapeControls(error) + "\"";
  return word;
}

// Each list key's label in the report (in Japanese its meaning with the
// case file's key), and the lines when empty.
void CompareList(const char* key, const char* ja_label,
                 const std::optional<std::vector<std::u16string>>& expected,
                 const std::vector<std::u16string>& actual, Report& report) {
  if (!expected || *expected == actual) return;
  report.Add("{1}: not as expected", "{2}（{1}）: 期待と違います", {key, ja_label});
  auto lines = [&](const std::vector<std::u16string>& list, const char* en, const char* ja) {
    const std::string label = report.ja() ? ja : en;
    if (list.empty()) report.text += "  " + label + " (" + std::string(kNoneWord) + ")\n";
    for (const std::u16string& s : list)
      report.text += "  " + label + " " + EscapeControls(s) + "\n";
  };
  lines(*expected, "expected:", "期待:");
  lines(actual, "came out:", "実際:");
}

// A folder of the case's own, new.
fs::path MakeCaseFolder(const CaseSettings& settings, std::error_code& ec) {
  static std::atomic<unsigned> counter{0};
  const fs::path root =
      settings.temp_root.empty() ? fs::temp_directory_path(ec) : fs::path(settings.temp_root);
  if (ec) return {};
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path folder =
        root / ("jwc-test-" + std::to_string(stamp) + "-" + std::to_string(counter.fetch_add(1)));
    if (fs::create_directories(folder, ec)) return folder;
    if (ec) return {};
  }
  ec = std::make_error_code(std::errc::file_exists);
  return {};
}

// The BAT to run: bat itself, or, for a BAT with #cd when settings ask,
// its copy among a copy of its folder's files inside folder.
fs::path BatToRun(const fs::path& bat, const fs::path& folder, Platform& system,
                  const CaseSettings& settings) {
  std::string bytes;
  if (!settings.copy_cd_folder || !system.ReadWholeFile(bat.u16string(), &bytes)) return bat;
  if (!ReadBatFile(bytes, system).cd) return bat;
  std::error_code ec;
  const fs::path copy = folder / "bat";
  fs::create_directories(copy, ec);
  for (const fs::directory_entry& e : fs::directory_iterator(bat.parent_path(), ec)) {
    std::error_code file_ec;
    if (e.is_regular_file(file_ec)) fs::copy_file(e.path(), copy / e.path().filename(), file_ec);
  }
  return copy / bat.filename();
}

std::vector<std::u16string> Notices(const PlayOutcome& o) {
  std::vector<std::u16string> notices;
  for (const PlayStep& s : o.steps)
    notices.insert(notices.end(), s.back.notices.begin(), s.back.notices.end());
  return notices;
}

// What the stand-in window received, a line per paste ("clipboard TEXT")
// and per run of key events ("d17 d83 u83 u17").
std::vector<std::u16string> Keys(const PlayOutcome& o) {
  std::vector<std::u16string> keys;
  for (const PlayStep& s : o.steps) {
    for (const std::string& r : s.run.received) {
      if (r.starts_with("keys\t")) {
        keys.push_back(FromUtf8(r.substr(5)));
      } else {
        std::string line = r;
        if (std::size_t tab = line.find('\t'); tab != std::string::npos) line[tab] = ' ';
        keys.push_back(FromUtf8(line));
      }
    }
  }
  return keys;
}

// The BATs the chain ran, relative to the first BAT's folder.
std::vector<std::u16string> Chain(const PlayOutcome& o, const fs::path& first) {
  std::vector<std::u16string> chain;
  for (const PlayStep& s : o.steps) {
    if (s.reason != StepReason::kChainWritten && s.reason != StepReason::kChainHeader) continue;
    const fs::path p(s.bat);
    std::error_code ec;
    fs::path rel = p.lexically_relative(first.parent_path());
    if (rel.empty()) rel = p.filename();
    chain.push_back(rel.generic_u16string());
  }
  return chain;
}

// A drawing of the case as a file: its own, or its lines written out.
std::u16string DrawingFile(const CaseDrawing& d, const fs::path& case_dir, const fs::path& folder,
                           const char* name, Platform& system) {
  if (!d.written_in) return (case_dir / fs::path(d.file)).u16string();
  const std::u16string file = (folder / name).u16string();
  return WriteTextFileLines(system, file, d.lines) ? file : std::u16string();
}

bool Broken(PlayStatus s) {
  return s == PlayStatus::kChoice || s == PlayStatus::kBadInput || s == PlayStatus::kOverwrite ||
         s == PlayStatus::kCannotRun || s == PlayStatus::kIo;
}

}  // namespace

std::u16string CaseName(const std::u16string& path) {
  const fs::path p(path);
  std::u16string stem = p.stem().u16string();
  if (stem == u"case") {
    std::u16string parent = p.parent_path().filename().u16string();
    if (!parent.empty() && parent != u"." && parent != u"..") return parent;
  }
  return stem;
}

LoadedCase LoadCase(const std::u16string& path, Platform& system) {
  LoadedCase loaded;
  loaded.path = path;
  loaded.name = CaseName(path);
  std::string bytes;
  loaded.file_read = system.ReadWholeFile(path, &bytes);
  if (loaded.file_read) loaded.read = ReadCaseFile(bytes, system);
  return loaded;
}

CaseRun RunCase(const LoadedCase& loaded, const CaseSettings& settings, Platform& system,
                BatRunner& runner, bool all_lists) {
  const auto start = std::chrono::steady_clock::now();
  CaseRun run;
  run.result.name = loaded.name;
  run.result.path = loaded.path;
  Report report(settings.lang);
  auto finish = [&](CaseStatus status) {
    run.result.status = status;
    run.result.report = std::move(report.text);
    run.result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return std::move(run);
  };
  if (!loaded.file_read) {
    report.Add("cannot read the case file", "ケースのファイルを読めません");
    return finish(CaseStatus::kBroken);
  }
  for (const CaseProblem& p : loaded.read.problems) {
    if (p.line > 0) {
      report.Add("{1}: {2}", "{1}: {2}", {std::to_string(p.line), report.Pick(p.en, p.ja)});
    } else {
      report.Add(p.en, p.ja);
    }
  }
  if (!loaded.read.ok()) return finish(CaseStatus::kBroken);
  const TestCase& test = loaded.read.test;

  std::error_code ec;
  const fs::path folder = MakeCaseFolder(settings, ec);
  if (ec) {
    report.Add("cannot make a folder for the case: {1}", "ケースのフォルダを作れません: {1}",
               {ec.message()});
    return finish(CaseStatus::kBroken);
  }
  struct Cleanup {
    fs::path folder;
    ~Cleanup() {
      std::error_code ignored;
      fs::remove_all(folder, ignored);
    }
  } cleanup{folder};

  const fs::path case_dir = fs::path(loaded.path).parent_path();
  PlayRequest request;
  const fs::path bat = case_dir / fs::path(test.bat);
  request.bat = BatToRun(bat, folder, system, settings).u16string();
  request.drawing = DrawingFile(test.before, case_dir, folder, "before.txt", system);
  if (request.drawing.empty()) {
    report.Add("cannot write the drawing before", "前の図面を書き出せません");
    return finish(CaseStatus::kBroken);
  }
  request.name = test.name;
  if (test.area) request.area = Area{test.area->x1, test.area->y1, test.area->x2, test.area->y2};
  request.menus = test.menus;
  for (const CasePoint& p : test.points) request.points.push_back({p.x, p.y});
  request.options = test.options;
  if (test.timeout) request.timeout = *test.timeout;
  request.jw_folder = (folder / "jw").u16string();

  const PlayOutcome outcome = Play(request, system, runner);
  if (Broken(outcome.status)) {
    report.Add(outcome.error.en, outcome.error.ja);
    return finish(CaseStatus::kBroken);
  }
  if (outcome.status != PlayStatus::kDone && outcome.status != PlayStatus::kNotRun &&
      outcome.status != PlayStatus::kError) {
    report.Add("the run: {1}", "実行: {1}", {report.Pick(outcome.error.en, outcome.error.ja)});
    return finish(CaseStatus::kFailed);
  }

  // What came out, as a case expects it.
  TestCase current = test;
  current.outcome = outcome.status == PlayStatus::kDone     ? CaseOutcome::kDone
                    : outcome.status == PlayStatus::kNotRun ? CaseOutcome::kNotRun
                                                            : CaseOutcome::kError;
  current.error.reset();
  current.after.reset();
  if (current.outcome == CaseOutcome::kError) current.error = outcome.steps.back().back.error;
  if (current.outcome == CaseOutcome::kDone) {
    CaseDrawing after;
    if (test.after && !test.after->written_in) {
      after.file = test.after->file;  // WriteCurrentCase writes the lines there
    } else {
      after.written_in = true;
    }
    after.lines = outcome.after;
    current.after = after;
  }
  const std::vector<std::u16string> notices = Notices(outcome), keys = Keys(outcome),
                                    chain = Chain(outcome, bat);
  if (all_lists || test.notices) current.notices = notices;
  if (all_lists || test.keys) current.keys = keys;
  if (all_lists || test.chain) current.chain = chain;
  run.current = current;

  bool same = true;
  const std::u16string expected_error = test.error.value_or(u"");
  if (test.outcome != current.outcome ||
      (test.outcome == CaseOutcome::kError && test.error && *test.error != *current.error)) {
    same = false;
    const std::string want = OutcomeText(test.outcome, expected_error);
    const std::string got = OutcomeText(current.outcome, current.error.value_or(u""));
    report.Add("outcome: expected {1}, came out {2}", "結果: 期待 {1}、実際 {2}", {want, got});
  }
  if (test.after && current.after) {
    TJGdata want(system), got(system);
    const std::u16string want_file =
        DrawingFile(*test.after, case_dir, folder, "after_expected.txt", system);
    const std::u16string got_file = (folder / "after_actual.txt").u16string();
    if (want_file.empty() || !want.OpenTempFile(want_file)) {
      report.Add("cannot read the drawing after: {1}", "後の図面を読めません: {1}",
                 {U8(fs::path(want_file))});
      return finish(CaseStatus::kBroken);
    }
    if (!WriteTextFileLines(system, got_file, outcome.after) || !got.OpenTempFile(got_file)) {
      report.Add("cannot read back the drawing that came out", "結果の図面を読み戻せません");
      return finish(CaseStatus::kBroken);
    }
    DiffOptions options;
    options.tolerance = test.tolerance ? test.tolerance : settings.tolerance;
    const DrawingDiff diff = CompareDrawings(want, got, options);
    if (!diff.Same()) {
      same = false;
      report.text += DiffReport(want, got, diff, settings.lang);
      if (settings.picture) run.picture = DiffPicture(want, got, diff, loaded.name, settings.lang);
    }
  }
  std::string lists_before = report.text;
  CompareList("notice", "メッセージ", test.notices, notices, report);
  CompareList("keys", "送ったキー", test.keys, keys, report);
  CompareList("chain", "連鎖", test.chain, chain, report);
  if (report.text != lists_before) same = false;
  return finish(same ? CaseStatus::kPassed : CaseStatus::kFailed);
}

bool WriteCurrentCase(const LoadedCase& loaded, const TestCase& current, Platform& system,
                      Message* why) {
  TestCase written = current;
  const fs::path case_dir = fs::path(loaded.path).parent_path();
  if (written.after && !written.after->written_in) {
    const std::u16string file = (case_dir / fs::path(written.after->file)).u16string();
    const TextEncoding encoding =
        written.encoding == CaseEncoding::kShiftJis ? TextEncoding::kAnsi : TextEncoding::kUtf8Bom;
    if (!WriteTextFileLines(system, file, written.after->lines, encoding)) {
      *why = CannotWrite(system, file);
      return false;
    }
    written.after->lines.clear();
  }
  if (!system.WriteWholeFile(loaded.path, WriteCaseFile(written, system))) {
    *why = CannotWrite(system, loaded.path);
    return false;
  }
  return true;
}

}  // namespace jwkeys
