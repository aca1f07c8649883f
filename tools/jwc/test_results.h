// The results of "jwc test": a summary line, the exit code, and a JUnit XML
// report for CI systems.
#ifndef JWKEYS_TOOLS_JWC_TEST_RESULTS_H_
#define JWKEYS_TOOLS_JWC_TEST_RESULTS_H_

#include <string>
#include <string_view>
#include <vector>

#include "tools/jwc/output.h"

namespace jwkeys {

enum class CaseStatus {
  kPassed,
  kFailed,  // ran, and something did not come out as the case says
  kBroken,  // could not run: the case file, its drawing or its BAT is bad or missing
};

struct CaseResult {
  std::u16string name;  // the case's name
  std::u16string path;  // its file
  CaseStatus status = CaseStatus::kPassed;
  std::string report;  // UTF-8 lines: what did not come out right, or why it could not run
  double seconds = 0;
};

// "N passed, M failed" in lang, with ", K could not run" when K is not 0,
// and a line break.
std::string TestSummary(const std::vector<CaseResult>& results, Lang lang);

// kExitOk when every case passed (none is that too), kExitFailed when one
// failed and every case ran, kExitIo when one could not run.
int TestExitCode(const std::vector<CaseResult>& results);

// A JUnit XML document (UTF-8) of one test suite named suite: a testcase
// per result, named by its name, with its folder as classname and its time
// in seconds; a failure (kFailed) or error (kBroken) element holding the
// report, its first line as the message. Every text escaped, characters XML
// cannot hold left out.
std::string JUnitXml(const std::vector<CaseResult>& results, std::u16string_view suite);

}  // namespace jwkeys

#endif  // JWKEYS_TOOLS_JWC_TEST_RESULTS_H_
