// The words of "jwc run": entity kinds by name and the counts of a model's
// order list, in the user's language.
#ifndef JWKEYS_TOOLS_JWC_RUN_REPORT_H_
#define JWKEYS_TOOLS_JWC_RUN_REPORT_H_

#include <string>

#include "play/play.h"
#include "tools/jwc/output.h"

namespace jwkeys {

// "5 (line 4, circle 1)" / "5（線 4、円 1）" for counts; "0" when there
// are none.
std::string KindCountsText(const KindCounts& counts, const Streams& io);

}  // namespace jwkeys

#endif  // JWKEYS_TOOLS_JWC_RUN_REPORT_H_
