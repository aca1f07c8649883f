// What "jwc test" and "jwc diff" say of two drawings that differ: each
// missing and extra entity in jwc info's words, and a picture of them.
#ifndef JWKEYS_TOOLS_JWC_DIFF_REPORT_H_
#define JWKEYS_TOOLS_JWC_DIFF_REPORT_H_

#include <nlohmann/json.hpp>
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

// The words of a picture's legend: a test's (expected, missing, extra) or a
// revision's (before, removed, added).
enum class DiffWords { kTest, kRevision };

// An SVG picture (as jwc svg draws) of the expected drawing in grey, what
// is missing from the actual one in red over it and what it has beyond it
// in blue, with a legend, titled title.
std::string DiffPicture(const TJGdata& expected, const TJGdata& actual, const DrawingDiff& diff,
                        std::u16string_view title, Lang lang, DiffWords words = DiffWords::kTest);

// Two revisions of a drawing, "jwc diff A B": what B lacks of A (removed),
// what it has beyond A (added), and pairs of one removed and one added unit
// read as one entity changed. A pair is of the same kind (a polyline with a
// polyline) and either keeps its layer and attributes (moved, resized,
// retexted) or keeps its box within the tolerance (recoloured, put on
// another layer); among the candidates the nearest boxes pair first. The
// pairing is skipped for a kind with more than kMaxPairings candidate pairs,
// whose units then stay removed and added.
struct Revision {
  std::vector<DiffUnit> removed;  // units of A
  std::vector<DiffUnit> added;    // units of B
  struct Change {
    DiffUnit from;  // of A
    DiffUnit to;    // of B
  };
  std::vector<Change> changed;
};
inline constexpr std::size_t kMaxPairings = 1 << 20;
Revision PairChanges(const TJGdata& a, const TJGdata& b, const DrawingDiff& diff);

// The revision in lang: a header line, then one line per unit ("removed:",
// "added:", and "changed:" with the entity after it on a "to:" line below),
// a polyline's pieces indented below it:
//   1 removed, 1 added, 1 changed, 7 unchanged (tolerance 0.0001)
//     changed: circle cx=50 cy=25 cr=10 [layer 0-0, Col 2, Ltp 1, Wid 0]
//          to: circle cx=51 cy=25 cr=10 [layer 0-0, Col 2, Ltp 1, Wid 0]
// When nothing differs, one line: "same: 8 entities (tolerance 0.0001)".
std::string RevisionReport(const TJGdata& a, const TJGdata& b, const Revision& revision,
                           const DrawingDiff& diff, Lang lang);

// The revision for programs: {"same", "tolerance", "unchanged", "removed",
// "added", "changed"}; a unit is {"kind", "layer", "entity"} with the record
// as jwc dump writes it, a polyline {"kind": "polyline", "layer", "pieces"};
// a change {"kind", "layer", "from", "to"}, kind and layer those of "to".
nlohmann::ordered_json RevisionJson(const TJGdata& a, const TJGdata& b, const Revision& revision,
                                    const DrawingDiff& diff);

}  // namespace jwkeys

#endif  // JWKEYS_TOOLS_JWC_DIFF_REPORT_H_
