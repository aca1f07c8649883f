// One case of "jwc test" run: the case file read, the play of its BAT in a
// folder of its own, and what came out compared with what the case expects.
// The command (cmd_test.cpp) finds the cases and prints; test_suite.h runs
// many side by side.
#ifndef JWKEYS_TOOLS_JWC_TEST_CASE_RUN_H_
#define JWKEYS_TOOLS_JWC_TEST_CASE_RUN_H_

#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "play/bat_runner.h"
#include "play/play.h"
#include "testcase/case_file.h"
#include "tools/jwc/output.h"
#include "tools/jwc/test_results.h"

namespace jwkeys {

// What every case of a run shares.
struct CaseSettings {
  Lang lang = Lang::kEnglish;  // of the reports
  // The tolerance of the drawing comparison for cases that give none; when
  // not given either, a millionth of the expected drawing's extent.
  std::optional<double> tolerance;
  // A BAT with REM #cd writes JWC_TEMP.TXT into its own folder: run it in a
  // copy of that folder's files (not its subfolders) inside the case's own
  // folder, so that cases of one BAT may run side by side.
  bool copy_cd_folder = false;
  bool picture = false;  // draw the drawing's differences (CaseRun::picture)
  // Where the cases' own folders go; the system's temporary folder when
  // empty.
  std::u16string temp_root;
};

// A case file read, before it runs.
struct LoadedCase {
  std::u16string path;  // the case file
  std::u16string name;  // its file name without ".jwtest"; "case.jwtest" its folder's name
  CaseRead read;
  bool file_read = false;  // false: the file could not be read at all
};

// The name a case file gives its case.
std::u16string CaseName(const std::u16string& path);

// Reads the case file at path.
LoadedCase LoadCase(const std::u16string& path, Platform& system);

// What one case did.
struct CaseRun {
  CaseResult result;
  // The case with what came out as what is expected, for --update and
  // --new: outcome, error and the drawing after, and the lists (notices,
  // keys, chain) the case checks (every list with all_lists). Empty when
  // the run came to no outcome a case can expect.
  std::optional<TestCase> current;
  std::string picture;  // SVG of the drawings' differences (settings.picture, when they differ)
};

// Runs the loaded case with runner. A case file with problems, a drawing or
// BAT that cannot be read, a missing choice or no way to run BATs make the
// result kBroken; anything that comes out other than expected kFailed, with
// every difference in the report (settings.lang). all_lists: current lists
// notices, keys and chain even when the case does not check them.
CaseRun RunCase(const LoadedCase& loaded, const CaseSettings& settings, Platform& system,
                BatRunner& runner, bool all_lists = false);

// Rewrites the case file of loaded with current: the file itself, and the
// file of "after" when the case names one (in the case's encoding).
// False with CannotWrite's message in *why when a file cannot be written.
bool WriteCurrentCase(const LoadedCase& loaded, const TestCase& current, Platform& system,
                      Message* why);

}  // namespace jwkeys

#endif  // JWKEYS_TOOLS_JWC_TEST_CASE_RUN_H_
