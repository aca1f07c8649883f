// The checks behind "jwc check": what in a transformation BAT makes Jw_cad
// refuse it or the transformation fail (errors), and what works but may
// surprise its user (warnings). None of them fires on the patterns working
// BATs are written in (docs/directives.md, "Observed in users' BATs").
#ifndef JWKEYS_BAT_BAT_CHECK_H_
#define JWKEYS_BAT_BAT_CHECK_H_

#include <string>
#include <vector>

#include "bat/bat_file.h"
#include "platform/platform.h"

namespace jwkeys {

// Every finding for bat, ordered by line (findings about the whole BAT,
// line 0, first). bat_path is where the BAT lies, best absolute: chained
// BATs are looked for from its folder and the folders above it, and a
// program called by a bare name is looked for beside it, through
// system.FileExists; with an empty path those two checks are left out.
// The message scripts of jwkeys.exe lines are played dry by the key
// interpreter; system upper-cases for it.
struct BatCheckOptions {
  // The project keeps its BATs in UTF-8 and converts them to Shift_JIS
  // before it ships them: a UTF-8 BAT is then no finding.
  bool converted_to_shift_jis = false;
};
std::vector<BatFinding> CheckBat(const BatFile& bat, const std::u16string& bat_path,
                                 Platform& system, const BatCheckOptions& options = {});

}  // namespace jwkeys

#endif  // JWKEYS_BAT_BAT_CHECK_H_
