/*
 * Flattens the records of one compared unit into a Signature and measures how far two signatures
 * are apart. SignatureOf visits the unit's entries in order, and the Add overload for each record
 * appends its numbers and texts to lists grouped by the rule that compares them. Distance walks
 * these lists by position, so a field added to an overload must go in at the same place for both
 * drawings. Neither the kind nor the polyline flag is compared here, so the caller has to pair
 * units that agree in both.
 */
#include "drawdiff/signature.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace jwkeys {

namespace {

constexpr double kValueTolerance = 1e-9;
constexpr double kDegreesPerRadian = 180 / std::numbers::pi;

void Att(Signature& s, const TJwwEntAttr& a) {
  s.whole.insert(s.whole.end(), {a.IPNo, a.LGrp, a.Lay, a.Col, a.Ltp, a.Wid, a.Attr});
}

void Coords(Signature& s, std::initializer_list<double> v) { s.coords.insert(s.coords.end(), v); }

// One overload per record.
void Add(Signature& s, const TJwwEntLine& e) {
  Att(s, e.att);
  Coords(s, {e.x1, e.y1, e.x2, e.y2});
}
void Add(Signature& s, const TJwwEntCircle& e) {
  Att(s, e.att);
  Coords(s, {e.cx, e.cy, e.cr});
}
void Add(Signature& s, const TJwwEntArc& e) {
  Att(s, e.att);
  Coords(s, {e.cx, e.cy, e.cr});
  s.values.push_back(e.he);
  // Arc angles are in degrees and wrap, so a start of 360 equals 0. The radius goes along because
  // AngleMatches judges the shift on the circle, not the angle itself.
  for (double a : {e.sa, e.ea, e.ka}) s.angles.push_back({a, 360, e.cr, kDegreesPerRadian});
}
void Add(Signature& s, const TJwwEntText& e) {
  Att(s, e.att);
  s.whole.insert(s.whole.end(), {e.no, e.cc, e.cn});
  Coords(s, {e.x1, e.y1});
  // These stay out of coords because they must agree to a billionth, however wide the drawing's
  // tolerance is.
  s.values.insert(s.values.end(), {e.x2, e.y2, e.mw, e.mh, e.md});
  s.texts.insert(s.texts.end(), {e.fo, e.st});
}
void Add(Signature& s, const TJwwEntPnt& e) {
  Att(s, e.att);
  Coords(s, {e.px, e.py});
}
void Add(Signature& s, const TJwwEntMark& e) {
  Att(s, e.att);
  s.whole.push_back(e.cod);
  Coords(s, {e.px, e.py});
  s.values.push_back(e.bai);
  s.angles.push_back({e.ang, 360, 0, kDegreesPerRadian});
}
// The line and the text inside bring their own attributes, so a difference in one of those also
// keeps two dimensions apart.
void Add(Signature& s, const TJwwEntDim& e) {
  Att(s, e.att);
  Add(s, e.lin);
  Add(s, e.txt);
}
void Add(Signature& s, const TJwwEntBlk& e) {
  Att(s, e.att);
  Coords(s, {e.px, e.py});
  s.texts.push_back(e.nam);
}
void Add(Signature& s, const TJwwEntSld2& e) {
  Att(s, e.att);
  s.whole.push_back(e.Color);
  Coords(s, {e.x1, e.y1, e.x2, e.y2});
}
void Add(Signature& s, const TJwwEntSld3& e) {
  Att(s, e.att);
  s.whole.push_back(e.Color);
  Coords(s, {e.x1, e.y1, e.x2, e.y2, e.x3, e.y3});
}
void Add(Signature& s, const TJwwEntSld4& e) {
  Att(s, e.att);
  s.whole.push_back(e.Color);
  Coords(s, {e.x1, e.y1, e.x2, e.y2, e.x3, e.y3, e.x4, e.y4});
}
// Circular solids: angles in radians; the sweep does not wrap (a full turn
// is not none).
template <typename T>
void AddCircular(Signature& s, const T& e) {
  Att(s, e.att);
  s.whole.push_back(e.Color);
  Coords(s, {e.cx, e.cy, e.cr});
  s.values.push_back(e.he);
  constexpr double kTurn = 2 * std::numbers::pi;
  s.angles.insert(s.angles.end(),
                  {{e.ka, kTurn, e.cr, 1}, {e.sa, kTurn, e.cr, 1}, {e.da, 0, e.cr, 1}});
}
void Add(Signature& s, const TJwwEntSldC& e) {
  AddCircular(s, e);
  s.whole.push_back(e.fl);
}
void Add(Signature& s, const TJwwEntSldD& e) {
  AddCircular(s, e);
  Coords(s, {e.ri});
}

// Equal for the comparison: the same number, NaN and NaN, or an infinity
// and the same one.
bool Identical(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// |a - b|, 0 when identical, infinite when only one is not finite.
double Gap(double a, double b) {
  // Without this, two equal infinities would come out infinitely far apart.
  if (Identical(a, b)) return 0;
  // A NaN difference would get lost in CoordGap's std::max, and a NaN against a number would then
  // count as no gap.
  if (!std::isfinite(a) || !std::isfinite(b)) return INFINITY;
  return std::abs(a - b);
}

bool ValueMatches(double a, double b) {
  // The limit grows with the larger value but not below 1e-9: 2000 allows 2e-6, 0.5 allows 1e-9.
  return Gap(a, b) <= kValueTolerance * std::max({1.0, std::abs(a), std::abs(b)});
}

bool AngleMatches(const Signature::Angle& a, const Signature::Angle& b, double tolerance) {
  if (Identical(a.value, b.value)) return true;
  double d = Gap(a.value, b.value);
  if (!std::isfinite(d)) return false;
  // The remainder is the short way round: 359.9 against 0.1 differs by 359.8, which becomes 0.2.
  if (a.turn > 0) d = std::abs(std::remainder(a.value - b.value, a.turn));
  // Rounding noise passes whatever the radius, so nearly equal angles match even at a tolerance of
  // 0.
  if (d <= kValueTolerance * std::max({1.0, a.turn, std::abs(a.value), std::abs(b.value)})) {
    return true;
  }
  const double radius = std::max(std::abs(a.radius), std::abs(b.radius));
  // Radians times radius give the arc length moved: 1 degree at radius 10 is 1 / 57.3 * 10, about
  // 0.17.
  return std::isfinite(radius) && d / a.per_radian * radius <= tolerance;
}

// The largest gap of a's coordinates against b's, the second point first
// when swapped.
double CoordGap(const std::vector<double>& a, const std::vector<double>& b, bool swapped) {
  double worst = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Swapping maps 0, 1, 2, 3 to 2, 3, 0, 1, so this is valid for exactly four coordinates, which
    // Distance checks first.
    const std::size_t j = swapped ? (i + 2) % 4 : i;
    worst = std::max(worst, Gap(a[i], b[j]));
  }
  return worst;
}

}  // namespace

Signature SignatureOf(const TJGdata& jg, const DiffUnit& u) {
  Signature s;
  for (std::size_t entry : u.entries) {
    if (entry >= jg.EntNo.size()) continue;
    jg.VisitEntity(jg.EntNo[entry], [&s](EntKind, const auto& record) { Add(s, record); });
  }
  // Pieces of a polyline keep their direction; a plain line has none.
  s.reversible = u.kind == kEntLine && !u.polyline;
  return s;
}

double Distance(const Signature& a, const Signature& b, double tolerance) {
  // Equal sizes are also what lets the loops below index b with a's positions.
  if (a.whole != b.whole || a.texts != b.texts || a.coords.size() != b.coords.size() ||
      a.values.size() != b.values.size() || a.angles.size() != b.angles.size()) {
    return -1;
  }
  for (std::size_t i = 0; i < a.values.size(); ++i) {
    if (!ValueMatches(a.values[i], b.values[i])) return -1;
  }
  for (std::size_t i = 0; i < a.angles.size(); ++i) {
    if (!AngleMatches(a.angles[i], b.angles[i], tolerance)) return -1;
  }
  double gap = CoordGap(a.coords, b.coords, false);
  if (a.reversible && b.reversible && a.coords.size() == 4) {
    gap = std::min(gap, CoordGap(a.coords, b.coords, true));
  }
  // 0 is a perfect match, so a mismatch has to be negative; a gap of exactly the tolerance still
  // matches.
  return gap <= tolerance ? gap : -1;
}

}  // namespace jwkeys
