#include "svg/svg_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "myfunc/myfunc.h"
#include "svg/svg_test_util.h"
#include "tools/jwc/jwc_test_util.h"

namespace jwkeys {
namespace {

constexpr double kPi = std::numbers::pi;

TEST(JwcSvgGeometryTest, ColourNumbersAndRgbValues) {
  EXPECT_EQ(ColourNumberHex(1), "#00c0c0");
  EXPECT_EQ(ColourNumberHex(9), "#ff80ff");
  EXPECT_EQ(ColourNumberHex(104), "#0000ff");
  EXPECT_EQ(ColourNumberHex(116), "#808080");
  for (Integer none : {0, -1, 10, 100, 117}) EXPECT_EQ(ColourNumberHex(none), "#000000");
  EXPECT_EQ(RgbHex(255), "#ff0000");
  EXPECT_EQ(RgbHex(0x123456), "#563412");
  TJwwEntAttr att;
  att.Col = 10;
  EXPECT_EQ(SolidColourHex(att, 65280), "#00ff00");
  att.Col = 2;
  EXPECT_EQ(SolidColourHex(att, 65280), "#000000");
}

TEST(JwcSvgGeometryTest, EllipseParameterFollowsTheTiltedMajorAxis) {
  Ellipse e{{10, 20}, 4, 0.5, kPi / 2};
  Pt major = e.At(0), minor = e.At(kPi / 2);
  EXPECT_NEAR(major.x, 10, 1e-12);
  EXPECT_NEAR(major.y, 24, 1e-12);
  EXPECT_NEAR(minor.x, 8, 1e-12);
  EXPECT_NEAR(minor.y, 20, 1e-12);
  // Constant distance inwards: 1 from the end of the major and minor axes.
  Pt in_major = InsetAt(e, 0, 1), in_minor = InsetAt(e, kPi / 2, 1);
  EXPECT_NEAR(in_major.y, 23, 1e-12);
  EXPECT_NEAR(in_minor.x, 9, 1e-12);
}

TEST(JwcSvgGeometryTest, CircularSolidOutlines) {
  std::vector<Pt> pts;
  // cos(pi/2) and sin(pi) are not exactly 0, and their last bits differ between
  // C libraries: take them from the library in use at run time (volatile keeps
  // the compiler from folding them with its own exact arithmetic).
  auto num = [](double v) { return ToUtf8(FloatToFileText(v)); };
  volatile double half_pi = kPi / 2, pi = kPi, minus_half_pi = -kPi / 2;
  const std::string x_top = num(2 * std::cos(half_pi)), y_left = num(2 * std::sin(pi));
  // Sector: centre, arc, back.
  EXPECT_EQ(CircularSolidPath(kEntSolidC, 0, 0, 2, 1, 0, 0, kPi, 0, 0, &pts),
            "M0 0 L2 0 A2 2 0 0 1 " + x_top + " 2 A2 2 0 0 1 -2 " + y_left + " Z");
  // Segment: the arc closed by its chord.
  EXPECT_EQ(CircularSolidPath(kEntSolidC, 0, 0, 2, 1, 0, 0, kPi / 2, 5, 0, &pts),
            "M2 0 A2 2 0 0 1 " + x_top + " 2 Z");
  // Outside the arc: from the corner where both tangents meet.
  std::string outside = CircularSolidPath(kEntSolidC, 0, 0, 1, 1, 0, 0, kPi / 2, -1, 0, &pts);
  EXPECT_EQ(outside.substr(0, 11), "M1 1 L1 0 A") << outside;
  // A clockwise sweep flips the sweep flag.
  EXPECT_EQ(CircularSolidPath(kEntSolidE, 0, 0, 1, 1, 0, 0, -kPi / 2, 0, 0, &pts),
            "M1 0 A1 1 0 0 0 " + num(std::cos(minus_half_pi)) + " -1");
  // Unknown flags draw nothing.
  EXPECT_EQ(CircularSolidPath(kEntSolidC, 0, 0, 1, 1, 0, 0, 1, 7, 0, &pts), "");
  // A full ring: two closed loops for the even-odd rule.
  std::string ring = CircularSolidPath(kEntSolidO, 0, 0, 2, 1, 0, 0, 2 * kPi, 0, 1, &pts);
  EXPECT_EQ(ring.substr(0, 4), "M2 0");
  EXPECT_NE(ring.find("Z M1 "), std::string::npos) << ring;
  EXPECT_EQ(ring.back(), 'Z');
}

// An "sg" ring keeps its width constant. Where the ellipse curves more
// tightly than that width (radius of curvature b*b/a at the ends of the
// longer axis), the inner edge would loop back over itself and across the
// longer axis; it runs along that axis instead, so that the band never
// covers anything twice and half a ring stays on its side of the axis.
TEST(JwcSvgGeometryTest, ConstantWidthRingStopsAtTheLongerAxis) {
  // The plan fixture's ring: semi-axes 12 and 6 (curvature radius 3 at the
  // ends of the major axis, 24 at the ends of the minor one), width 4.
  const Ellipse e{{175, 100}, 12, 0.5, 0};
  const Ellipse upright{{0, 0}, 6, 2, 0};  // semi-axes 6 across, 12 up
  struct Case {
    const char* what;
    const Ellipse& e;
    double t, width;
    Pt inner;
  };
  const Case cases[] = {
      {"top of the minor axis: 4 in", e, kPi / 2, 4, {175, 102}},
      {"60 degrees: 4 along the normal", e, kPi / 3, 4, {179.890600, 101.353077}},
      {"30 degrees: on the axis, 9 cos 30 from the centre", e, kPi / 6, 4, {182.794229, 100}},
      {"end of the major axis: 12 - 3 from the centre", e, 0, 4, {184, 100}},
      {"other end", e, kPi, 4, {166, 100}},
      {"width 2 stays within the curvature", e, 0, 2, {185, 100}},
      {"width 7, more than the minor semi-axis", e, kPi / 2, 7, {175, 100}},
      {"upright: end of the longer axis", upright, kPi / 2, 4, {0, 9}},
      {"upright: end of the shorter axis", upright, 0, 4, {2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Pt p = InsetAt(c.e, c.t, c.width);
    EXPECT_NEAR(p.x, c.inner.x, 1e-6);
    EXPECT_NEAR(p.y, c.inner.y, 1e-6);
  }

  // The half ring from 0 to 180 degrees, as the fixture draws it: outer arc
  // from (187, 100) to (163, 100), inner edge back from (166, 100) to
  // (184, 100); nothing below the centre line.
  std::vector<Pt> bounds;
  const std::string d = CircularSolidPath(kEntSolidG, 175, 100, 12, 0.5, 0, 0, kPi, 0, 8, &bounds);
  const std::vector<Pt> pts = PathPoints(d);
  ASSERT_GE(pts.size(), 6u) << d;
  EXPECT_EQ(d.substr(0, 8), "M187 100") << d;
  EXPECT_NEAR(pts[3].x, 166, 1e-9);
  EXPECT_NEAR(pts.back().x, 184, 1e-9);
  EXPECT_NEAR(pts.back().y, 100, 1e-9);
  EXPECT_EQ(d.back(), 'Z');
  for (Pt p : pts) EXPECT_GE(p.y, 100 - 1e-9) << p.x << " " << p.y;
}

TEST(JwcSvgGeometryTest, BoundsSkipNonFinitePoints) {
  EntityBox b;
  AddFinite(b, {{1, 2}, {std::numeric_limits<double>::quiet_NaN(), 50}, {-3, 4}});
  EXPECT_FALSE(b.empty);
  EXPECT_EQ(b.min_x, -3);
  EXPECT_EQ(b.max_x, 1);
  EXPECT_EQ(b.min_y, 2);
  EXPECT_EQ(b.max_y, 4);
}

}  // namespace
}  // namespace jwkeys
