#include "jwwgaibu/geometry.h"

#include <algorithm>
#include <cmath>

namespace jwkeys {

namespace {

void AddCircle(EntityBox& b, double cx, double cy, double r) {
  r = std::abs(r);
  b.Add(cx - r, cy - r);
  b.Add(cx + r, cy + r);
}

// One overload per record: the points and radii its file line gives.
void AddTo(EntityBox& b, const TJwwEntLine& e) {
  b.Add(e.x1, e.y1);
  b.Add(e.x2, e.y2);
}
void AddTo(EntityBox& b, const TJwwEntCircle& e) { AddCircle(b, e.cx, e.cy, e.cr); }
void AddTo(EntityBox& b, const TJwwEntArc& e) { AddCircle(b, e.cx, e.cy, e.cr); }
void AddTo(EntityBox& b, const TJwwEntText& e) { b.Add(e.x1, e.y1); }
void AddTo(EntityBox& b, const TJwwEntPnt& e) { b.Add(e.px, e.py); }
void AddTo(EntityBox& b, const TJwwEntMark& e) { b.Add(e.px, e.py); }
void AddTo(EntityBox& b, const TJwwEntDim& e) {
  AddTo(b, e.lin);
  AddTo(b, e.txt);
}
void AddTo(EntityBox& b, const TJwwEntBlk& e) { b.Add(e.px, e.py); }
void AddTo(EntityBox& b, const TJwwEntSld2& e) {
  b.Add(e.x1, e.y1);
  b.Add(e.x2, e.y2);
}
void AddTo(EntityBox& b, const TJwwEntSld3& e) {
  b.Add(e.x1, e.y1);
  b.Add(e.x2, e.y2);
  b.Add(e.x3, e.y3);
}
void AddTo(EntityBox& b, const TJwwEntSld4& e) {
  b.Add(e.x1, e.y1);
  b.Add(e.x2, e.y2);
  b.Add(e.x3, e.y3);
  b.Add(e.x4, e.y4);
}
void AddTo(EntityBox& b, const TJwwEntSldC& e) { AddCircle(b, e.cx, e.cy, e.cr); }
void AddTo(EntityBox& b, const TJwwEntSldD& e) { AddCircle(b, e.cx, e.cy, e.cr); }

bool Finite(const EntityBox& b) {
  return std::isfinite(b.min_x) && std::isfinite(b.min_y) && std::isfinite(b.max_x) &&
         std::isfinite(b.max_y);
}

}  // namespace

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
