#include "svg/svg_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>

#include "jwwgaibu/colours.h"
#include "myfunc/myfunc.h"

namespace jwkeys {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTurn = 2 * kPi;

std::string Hex(int r, int g, int b) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", r & 0xFF, g & 0xFF, b & 0xFF);
  return buf;
}

Pt Rotate(Pt v, double angle) {
  double c = std::cos(angle), s = std::sin(angle);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Pt Add(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }

}  // namespace

std::string ColourNumberHex(Integer col) { return RgbHex(ColourNumberRGB(col)); }

std::string RgbHex(Integer rgb) {
  auto v = static_cast<std::uint32_t>(rgb);
  return Hex(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
             static_cast<int>((v >> 16) & 0xFF));
}

std::string SolidColourHex(const TJwwEntAttr& att, Integer rgb) {
  return att.Col == 10 ? RgbHex(rgb) : ColourNumberHex(att.Col);
}

std::string SvgNumber(double x) {
  char text[kMaxFloatText];
  return std::string(text, FloatToFileText(x, text));
}

Pt InsetAt(const Ellipse& e, double t, double d) {
  const double r = e.r, he = e.he;
  double a = std::abs(he);
  // Outward normal of (r cos t, r he sin t), up to a positive factor.
  Pt n = {a * std::cos(t), (he < 0 ? -1.0 : 1.0) * std::sin(t)};
  double len = std::hypot(n.x, n.y);
  // The normals from both sides meet on the longer axis, this far in from
  // the curve; going further would fold the inner edge back over itself
  // where the ellipse curves more tightly than d.
  d = std::min(d, std::abs(r) * len * std::min(a, 1.0) / std::max(a, 1.0));
  Pt local = {r * std::cos(t), r * he * std::sin(t)};
  if (len > 0) local = {local.x - d * n.x / len, local.y - d * n.y / len};
  return Add(e.c, Rotate(local, e.tilt));
}

void AddFinite(EntityBox& b, const std::vector<Pt>& pts) {
  for (Pt p : pts) {
    if (std::isfinite(p.x) && std::isfinite(p.y)) b.Add(p.x, p.y);
  }
}

void PathData::MoveTo(Pt p) {
  d_ += (d_.empty() ? "M" : " M") + SvgNumber(p.x) + " " + SvgNumber(p.y);
}

void PathData::LineTo(Pt p) { d_ += " L" + SvgNumber(p.x) + " " + SvgNumber(p.y); }

void PathData::Close() { d_ += " Z"; }

void PathData::Arc(const Ellipse& e, double t0, double sweep, bool move) {
  if (move) {
    MoveTo(e.At(t0));
  } else {
    LineTo(e.At(t0));
  }
  if (sweep == 0 || !std::isfinite(sweep)) return;
  int pieces = std::clamp(static_cast<int>(std::ceil(std::abs(sweep) / (kPi / 2) - 1e-9)), 1, 8);
  double rx = std::abs(e.r), ry = std::abs(e.r * e.he);
  std::string head = " A" + SvgNumber(rx) + " " + SvgNumber(ry) + " " +
                     SvgNumber(e.tilt * 180 / kPi) + " 0 " +
                     ((sweep > 0) == (e.he >= 0) ? "1 " : "0 ");
  for (int k = 1; k <= pieces; ++k) {
    Pt p = e.At(t0 + sweep * k / pieces);
    d_ += head + SvgNumber(p.x) + " " + SvgNumber(p.y);
  }
}

std::string CircularSolidPath(Integer kind, double cx, double cy, double cr, double he, double ka,
                              double sa, double da, Integer fl, double ri, std::vector<Pt>* pts) {
  Ellipse e{{cx, cy}, cr, he, ka};
  PathData d;
  auto sample = [&](const Ellipse& el, double t0, double sweep) {
    std::vector<Pt> s = SampleArc(el, t0, sweep);
    pts->insert(pts->end(), s.begin(), s.end());
  };
  bool full_flag = fl == 100;
  switch (kind) {
    case kEntSolidC:
      if (full_flag) {
        d.Arc(e, 0, kTurn, true);
        d.Close();
        sample(e, 0, kTurn);
      } else if (fl == 5) {
        d.Arc(e, sa, da, true);
        d.Close();
        sample(e, sa, da);
      } else if (fl == 0) {
        d.MoveTo(e.c);
        d.Arc(e, sa, da, false);
        d.Close();
        pts->push_back(e.c);
        sample(e, sa, da);
      } else if (fl == -1) {
        // The tangents at both ends meet on the bisector, 1/cos(da/2) radii
        // out in the circle the ellipse is an affine image of.
        double half = std::cos(da / 2);
        if (std::abs(half) > 1e-9) {
          double m = sa + da / 2;
          Ellipse corner = e;
          corner.r = cr / half;
          Pt p = corner.At(m);
          d.MoveTo(p);
          pts->push_back(p);
        }
        d.Arc(e, sa, da, std::abs(half) <= 1e-9);
        d.Close();
        sample(e, sa, da);
      }
      break;
    case kEntSolidE:
      if (full_flag) {
        d.Arc(e, 0, kTurn, true);
        sample(e, 0, kTurn);
      } else if (fl == 0) {
        d.Arc(e, sa, da, true);
        sample(e, sa, da);
      }
      break;
    case kEntSolidO:
    case kEntSolidG: {
      bool full = std::abs(da) >= kTurn - 1e-9;
      double t0 = full ? 0 : sa, sweep = full ? kTurn : da;
      if (sweep == 0 || !std::isfinite(sweep)) break;
      d.Arc(e, t0, sweep, true);
      sample(e, t0, sweep);
      if (full) d.Close();
      if (kind == kEntSolidO) {
        Ellipse inner{{cx, cy}, ri, he, ka};
        d.Arc(inner, t0 + sweep, -sweep, full);
      } else {
        const int n = std::isfinite(t0) ? ArcSteps(sweep) : -1;
        for (int k = n; k >= 0; --k) {
          Pt p = InsetAt(e, t0 + sweep * k / n, cr - ri);
          if (full && k == n) {
            d.MoveTo(p);
          } else {
            d.LineTo(p);
          }
        }
      }
      d.Close();
      break;
    }
    default:
      break;
  }
  return d.str();
}

MarkShape MarkSymbol(Integer cod, Pt p, double size, double ang) {
  double a = ang * kPi / 180;
  auto at = [&](double x, double y) { return Add(p, Rotate({x * size, y * size}, a)); };
  PathData d;
  std::vector<Pt> extent;
  auto poly = [&](std::initializer_list<Pt> pts, bool close) {
    bool first = true;
    for (Pt q : pts) {
      extent.push_back(at(q.x, q.y));
      if (first) {
        d.MoveTo(at(q.x, q.y));
      } else {
        d.LineTo(at(q.x, q.y));
      }
      first = false;
    }
    if (close) d.Close();
  };
  auto circle = [&](double radius) {
    Ellipse e{p, radius * size, 1, a};
    d.Arc(e, 0, kTurn, true);
    d.Close();
    const double r = std::abs(radius * size);
    for (Pt corner : {Pt{-r, -r}, Pt{r, -r}, Pt{r, r}, Pt{-r, r}}) extent.push_back(Add(p, corner));
  };
  MarkShape shape{"", false, false, {}};
  switch (cod) {
    case 1:
    case 6:
    case 11:  // arrows pointing along the angle
      poly({{0, 0}, {-1, 0.3}, {-1, -0.3}}, true);
      shape.filled = cod == 6;
      shape.blanked = cod == 1;
      break;
    case 9:  // open arrow
      poly({{-1, 0.3}, {0, 0}, {-1, -0.3}}, false);
      break;
    case 2:
    case 5:
    case -5:  // boxes
      poly({{-0.3, -0.3}, {0.3, -0.3}, {0.3, 0.3}, {-0.3, 0.3}}, true);
      shape.filled = cod == 5;
      shape.blanked = cod == 2;
      break;
    case 3:
    case 7:
    case -3:  // dots
      circle(0.15);
      shape.filled = cod != 3;
      shape.blanked = cod == 3;
      break;
    case 4:
    case -2:  // dimension origin, circle
      circle(0.3);
      break;
    case 8:  // integral sign
      poly({{-0.3, -0.5}, {-0.1, -0.5}, {0.1, 0.5}, {0.3, 0.5}}, false);
      break;
    case 10:  // slash
      poly({{-0.4, -0.4}, {0.4, 0.4}}, false);
      break;
    case -1:  // asterisk
      poly({{-0.4, 0}, {0.4, 0}}, false);
      poly({{-0.2, -0.35}, {0.2, 0.35}}, false);
      poly({{-0.2, 0.35}, {0.2, -0.35}}, false);
      break;
    case -4:  // plus
      poly({{-0.4, 0}, {0.4, 0}}, false);
      poly({{0, -0.4}, {0, 0.4}}, false);
      break;
    case -6:  // triangle
      poly({{0, 0.4}, {-0.35, -0.2}, {0.35, -0.2}}, true);
      break;
    default:  // -7 and anything unknown: X
      poly({{-0.35, -0.35}, {0.35, 0.35}}, false);
      poly({{-0.35, 0.35}, {0.35, -0.35}}, false);
      break;
  }
  shape.d = d.str();
  shape.extent = std::move(extent);
  return shape;
}

}  // namespace jwkeys
