// The words of "jwc run": entity kinds by name and the counts of a model's
// order list, in the user's language.
#ifndef JWKEYS_TOOLS_JWC_RUN_REPORT_H_
#define JWKEYS_TOOLS_JWC_RUN_REPORT_H_

#include <string>

#include "jwwgaibu/jwwgaibu.h"
#include "tools/jwc/output.h"

namespace jwkeys {

// "5 (line 4, circle 1)" / "5（線 4、円 1）" for the entities of jg's order
// list; "0" when there are none.
std::string KindCounts(const TJGdata& jg, const Streams& io);

}  // namespace jwkeys

#endif  // JWKEYS_TOOLS_JWC_RUN_REPORT_H_
