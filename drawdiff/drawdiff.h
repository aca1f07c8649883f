// Two drawings compared as drawings: which entities of the expected one the
// actual one lacks, and which it has beyond them.
//
// Entities are compared by kind, attributes and values, never by their
// order in the file, except that the pieces of one polyline are compared as
// a whole, in their order. Coordinates and lengths in the drawing (points,
// radii) match within a tolerance; angles of arcs and circular solids match
// when the point they place on the circle moves no more than the tolerance;
// other numbers (flatness, text sizes on paper, mark scales, a text's
// direction) within a billionth of their size (at least of 1); whole
// numbers and texts exactly. A plain line matches the same line drawn the
// other way round. Every kind of the model takes part; the model keeps of a
// block reference its name and point only, so those are what is compared.
#ifndef JWKEYS_DRAWDIFF_DRAWDIFF_H_
#define JWKEYS_DRAWDIFF_DRAWDIFF_H_

#include <cstddef>
#include <optional>
#include <vector>

#include "jwwgaibu/jwwgaibu.h"

namespace jwkeys {

struct DiffOptions {
  // Coordinates and lengths match within this distance, in the drawing's
  // units. When not given: relative times the extent of the expected
  // drawing (its longer side; the actual drawing's when the expected one
  // has no entity; 1 when that is 0).
  std::optional<double> tolerance;
  double relative = 1e-6;
};

// One thing compared: a single entity, or every piece of one polyline (the
// lines that share a polyline number) in their order.
struct DiffUnit {
  EntKind kind = kEntLine;
  std::vector<std::size_t> entries;  // positions in the drawing's EntNo
  bool polyline = false;
};

struct DrawingDiff {
  double tolerance = 0;     // the tolerance the comparison used
  std::size_t matched = 0;  // units found in both
  // Units of the expected drawing the actual one lacks, and units of the
  // actual drawing beyond the expected ones, each in its drawing's order.
  std::vector<DiffUnit> missing;
  std::vector<DiffUnit> extra;
  bool Same() const { return missing.empty() && extra.empty(); }
};

// The tolerance CompareDrawings uses for these drawings and options.
double DiffTolerance(const TJGdata& expected, const TJGdata& actual, const DiffOptions& options);

// Matches every unit of expected with one of actual that is equal within
// the tolerance; when several are, the nearest. Units are looked up by kind
// and by the corner of their box (BoxOf) in cells a few tolerances wide,
// so the time grows with the number of entities, not with its square,
// unless many equal entities lie on one spot. A NaN matches a NaN and an
// infinity the same infinity. Order entries that refer to no entity are
// left out.
DrawingDiff CompareDrawings(const TJGdata& expected, const TJGdata& actual,
                            const DiffOptions& options = {});

}  // namespace jwkeys

#endif  // JWKEYS_DRAWDIFF_DRAWDIFF_H_
