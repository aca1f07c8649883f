#include "jwwgaibu/geometry.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace jwkeys {

namespace {

constexpr double kPi = std::numbers::pi;

// The points of KeyPoints, gathered in a list.
struct PointList {
  std::vector<Pt> pts;
  void Add(double x, double y) { pts.push_back({x, y}); }
};

template <typename Sink>
void AddPoints(Sink& s, std::initializer_list<Pt> pts) {
  for (Pt p : pts) s.Add(p.x, p.y);
}

template <typename Sink>
void AddCircle(Sink& s, double cx, double cy, double r) {
  r = std::abs(r);
  AddPoints(s, {{cx - r, cy - r}, {cx + r, cy + r}});
}

// One overload per record: the points and radii its file line gives, into
// a PointList or an EntityBox.
template <typename Sink>
void AddTo(Sink& s, const TJwwEntLine& e) {
  AddPoints(s, {{e.x1, e.y1}, {e.x2, e.y2}});
}
template <typename Sink>
void AddTo(Sink& s, const TJwwEntCircle& e) {
  AddCircle(s, e.cx, e.cy, e.cr);
}
// A box takes the whole circle; a list the points along the arc.
void AddTo(EntityBox& b, const TJwwEntArc& e) { AddCircle(b, e.cx, e.cy, e.cr); }
void AddTo(PointList& l, const TJwwEntArc& e) {
  const std::vector<Pt> along =
      SampleArc(EllipseOf(e), e.sa * kPi / 180, ArcSweepDegrees(e.sa, e.ea) * kPi / 180);
  l.pts.insert(l.pts.end(), along.begin(), along.end());
}
template <typename Sink>
void AddTo(Sink& s, const TJwwEntText& e) {
  AddPoints(s, {{e.x1, e.y1}});
}
template <typename Sink>
void AddTo(Sink& s, const TJwwEntPnt& e) {
  AddPoints(s, {{e.px, e.py}});
}
template <typename Sink>
void AddTo(Sink& s, const TJwwEntMark& e) {
  AddPoints(s, {{e.px, e.py}});
}
template <typename Sink>
void AddTo(Sink& s, const TJwwEntDim& e) {
  AddTo(s, e.lin);
  AddTo(s, e.txt);
}
template <typename Sink>
void AddTo(Sink& s, const TJwwEntBlk& e) {
  AddPoints(s, {{e.px, e.py}});
}
template <typename Sink>
void AddTo(Sink& s, const TJwwEntSld2& e) {
  AddPoints(s, {{e.x1, e.y1}, {e.x2, e.y2}});
}
template <typename Sink>
void AddTo(Sink& s, const TJwwEntSld3& e) {
  AddPoints(s, {{e.x1, e.y1}, {e.x2, e.y2}, {e.x3, e.y3}});
}
template <typename Sink>
void AddTo(Sink& s, const TJwwEntSld4& e) {
  AddPoints(s, {{e.x1, e.y1}, {e.x2, e.y2}, {e.x3, e.y3}, {e.x4, e.y4}});
}
template <typename Sink>
void AddTo(Sink& s, const TJwwEntSldC& e) {
  AddCircle(s, e.cx, e.cy, e.cr);
}
template <typename Sink>
void AddTo(Sink& s, const TJwwEntSldD& e) {
  AddCircle(s, e.cx, e.cy, e.cr);
}

bool Finite(const EntityBox& b) {
  return std::isfinite(b.min_x) && std::isfinite(b.min_y) && std::isfinite(b.max_x) &&
         std::isfinite(b.max_y);
}

}  // namespace

Pt Ellipse::At(double t) const {
  const double x = r * std::cos(t), y = r * he * std::sin(t);
  const double cos = std::cos(tilt), sin = std::sin(tilt);
  return {c.x + (x * cos - y * sin), c.y + (x * sin + y * cos)};
}

Ellipse EllipseOf(const TJwwEntArc& a) { return {{a.cx, a.cy}, a.cr, a.he, a.ka * kPi / 180}; }

int ArcSteps(double sweep) {
  return std::clamp(static_cast<int>(std::ceil(std::abs(sweep) / (kPi / 36))), 1, 720);
}

std::vector<Pt> SampleArc(const Ellipse& e, double t0, double sweep) {
  std::vector<Pt> pts;
  if (!std::isfinite(sweep) || !std::isfinite(t0)) return pts;
  const int n = ArcSteps(sweep);
  for (int k = 0; k <= n; ++k) pts.push_back(e.At(t0 + sweep * k / n));
  return pts;
}

double ArcSweepDegrees(double sa, double ea) {
  double d = std::fmod(ea - sa, 360.0);
  if (!std::isfinite(d)) return 360.0;
  if (d <= 0) d += 360.0;
  return d;
}

std::vector<Pt> KeyPoints(const TJGdata& jg, const TJwwEntNo& en) {
  PointList l;
  jg.VisitEntity(en, [&l](EntKind, const auto& record) { AddTo(l, record); });
  return std::move(l.pts);
}

void EntityBox::Add(double x, double y) {
  if (empty) {
    min_x = max_x = x;
    min_y = max_y = y;
    empty = false;
    return;
  }
  // A NaN spreads to the side it touches, so that the box tells of it.
  min_x = std::isnan(x) ? x : std::isnan(min_x) ? min_x : std::min(min_x, x);
  max_x = std::isnan(x) ? x : std::isnan(max_x) ? max_x : std::max(max_x, x);
  min_y = std::isnan(y) ? y : std::isnan(min_y) ? min_y : std::min(min_y, y);
  max_y = std::isnan(y) ? y : std::isnan(max_y) ? max_y : std::max(max_y, y);
}

void EntityBox::Add(const EntityBox& other) {
  if (other.empty) return;
  Add(other.min_x, other.min_y);
  Add(other.max_x, other.max_y);
}

double EntityBox::Extent() const { return empty ? 0 : std::max(max_x - min_x, max_y - min_y); }

EntityBox BoxOf(const TJGdata& jg, const TJwwEntNo& en) {
  EntityBox b;
  jg.VisitEntity(en, [&b](EntKind, const auto& record) { AddTo(b, record); });
  return b;
}

EntityBox DrawingBox(const TJGdata& jg) {
  EntityBox all;
  jg.ForEachEntity([&all](EntKind, const auto& record) {
    EntityBox b;
    AddTo(b, record);
    if (Finite(b)) all.Add(b);
  });
  return all;
}

}  // namespace jwkeys
