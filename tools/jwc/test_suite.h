// The cases of "jwc test" found under the paths given, and run one after
// another or side by side on threads.
#ifndef JWKEYS_TOOLS_JWC_TEST_SUITE_H_
#define JWKEYS_TOOLS_JWC_TEST_SUITE_H_

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "play/bat_runner.h"
#include "tools/jwc/output.h"
#include "tools/jwc/test_case_run.h"

namespace jwkeys {

// The ending of a case file's name.
inline constexpr char16_t kCaseExtension[] = u".jwtest";

// The case files under each path: a file is a case whatever its name; a
// folder is searched through for files ending in ".jwtest", leaving out the
// folders inside it whose name starts with "_" or "." (cases kept out of
// the run, such as ones that fail on purpose: name their folder or file to
// run them). Each case once, in the order of the paths, a folder's cases
// sorted by path. A path that does not exist is in *missing.
std::vector<std::u16string> FindCases(const std::vector<std::u16string>& paths,
                                      std::vector<std::u16string>* missing);

struct SuiteOptions {
  int jobs = 1;  // cases run at once
  CaseSettings settings;
  bool all_lists = false;  // as RunCase's
};

// Makes the BAT runner of one thread.
using RunnerFactory = std::function<std::unique_ptr<BatRunner>()>;

// Runs the cases, each with its own runner (from make_runner) and its own
// folder, options.jobs at a time, and hands each run to on_done on the
// calling thread, in the order of cases. Cases that check "keys" run alone,
// after the others: jwkeys.exe finds Jw_cad's window by its title, and the
// stand-in windows of cases run side by side may share one. Returns the
// runs in the order of cases.
std::vector<CaseRun> RunSuite(
    const std::vector<std::u16string>& cases, const SuiteOptions& options, Platform& system,
    const RunnerFactory& make_runner,
    const std::function<void(const LoadedCase&, const CaseRun&)>& on_done);

}  // namespace jwkeys

#endif  // JWKEYS_TOOLS_JWC_TEST_SUITE_H_
