// What "jwc test" says of two drawings that differ: each missing and extra
// entity in jwc info's words, and a picture of them.
#ifndef JWKEYS_TOOLS_JWC_DIFF_REPORT_H_
#define JWKEYS_TOOLS_JWC_DIFF_REPORT_H_

#include <string>
#include <string_view>

#include "drawdiff/drawdiff.h"
#include "jwwgaibu/jwwgaibu.h"
#include "tools/jwc/output.h"

namespace jwkeys {

// One entity of jg on one line: its kind as jwc info names it (KindName),
// its values under the names jwc dump gives them (a dimension's line and
// text in brackets), then its layer (LayerLabel) and attributes: Col, Ltp
// and Wid always, Attr and IPNo when not 0. The polyline number is left
// out, as the comparison leaves it out.
//   line x1=0 y1=0 x2=100 y2=0 [layer 0-0, Col 2, Ltp 1, Wid 0]
std::string DescribeEntity(const TJGdata& jg, const TJwwEntNo& en);

// The differences in lang, a header line and one line per unit, each line
// ending in a line break; polylines as a line of their own and their
// pieces below it, indented:
//   drawing: 1 missing, 1 extra, 7 matched (tolerance 0.001)
//     missing: circle cx=500 cy=250 cr=100 [layer 0-0, Col 1, Ltp 1, Wid 0]
//     extra: circle cx=501 cy=250 cr=100 [layer 0-0, Col 1, Ltp 1, Wid 0]
//     missing: polyline of 2 pieces
//       line x1=600 ...
std::string DiffReport(const TJGdata& expected, const TJGdata& actual, const DrawingDiff& diff,
                       Lang lang);

// An SVG picture (as jwc svg draws) of the expected drawing in grey, what
// is missing from the actual one in red over it and what it has beyond it
// in blue, with a legend, titled title.
std::string DiffPicture(const TJGdata& expected, const TJGdata& actual, const DrawingDiff& diff,
                        std::u16string_view title, Lang lang);

}  // namespace jwkeys

#endif  // JWKEYS_TOOLS_JWC_DIFF_REPORT_H_
