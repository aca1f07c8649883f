// The counts of a model's order list by kind in the user's language, as
// "jwc run" reports what a step deleted and added.
#ifndef JWKEYS_TOOLS_JWC_KIND_COUNTS_H_
#define JWKEYS_TOOLS_JWC_KIND_COUNTS_H_

#include <string>

#include "play/play.h"
#include "tools/jwc/output.h"

namespace jwkeys {

// "5 (line 4, circle 1)" / "5（線 4、円 1）" for counts, each kind by the
// word of the library's kind table (kEntKinds), kinds that share a word (the
// solids) together, entries of no kind first as "other"; "0" when there are
// none.
std::string KindCountsText(const KindCounts& counts, const Streams& io);

}  // namespace jwkeys

#endif  // JWKEYS_TOOLS_JWC_KIND_COUNTS_H_
