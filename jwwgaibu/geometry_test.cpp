#include "jwwgaibu/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/fake/recording_platform.h"

namespace jwkeys {
namespace {

TEST(GeometryTest, BoxOfEachKindFromTheValuesItsLineGives) {
  RecordingPlatform fake;
  fake.files[u"d.txt"] =
      "hq\n"
      "0 0 10 -5\n"                                   // 0 line
      "ci 100 50 -20\n"                               // 1 circle: the radius's size
      "ci 0 0 10 0 90 0.5 30\n"                       // 2 arc: the whole circle
      "ch 7 8 1 0 \"long text\n"                      // 3 text: its base point
      "msg\n0 -10 200 -10\ncs 100 -9 1 0 \"200\n#\n"  // 4 dimension
      "sl 1 2 3 4 5 -6\n"                             // 5 solid of three corners
      "sc 1 1 2 1 0 0 3.14 100\n"                     // 6 circular solid
      "BL 3 4 door\n";                                // 7 block reference
  TJGdata jg(fake);
  ASSERT_TRUE(jg.OpenTempFile(u"d.txt"));
  ASSERT_EQ(jg.EntN, 8);
  struct Row {
    double min_x, min_y, max_x, max_y;
  };
  const Row rows[] = {{0, -5, 10, 0},    {80, 30, 120, 70}, {-10, -10, 10, 10}, {7, 8, 7, 8},
                      {0, -10, 200, -9}, {1, -6, 5, 4},     {-1, -1, 3, 3},     {3, 4, 3, 4}};
  for (std::size_t i = 0; i < 8; ++i) {
    const EntityBox b = BoxOf(jg, jg.EntNo[i]);
    EXPECT_FALSE(b.empty) << i;
    EXPECT_EQ(b.min_x, rows[i].min_x) << i;
    EXPECT_EQ(b.min_y, rows[i].min_y) << i;
    EXPECT_EQ(b.max_x, rows[i].max_x) << i;
    EXPECT_EQ(b.max_y, rows[i].max_y) << i;
  }
  EXPECT_TRUE(BoxOf(jg, TJwwEntNo{kEntLine, 5}).empty);  // no such line
  const EntityBox all = DrawingBox(jg);
  EXPECT_EQ(all.min_x, -10);
  EXPECT_EQ(all.max_x, 200);
  EXPECT_EQ(all.Extent(), 210);  // x from -10 to 200, y from -10 to 70
}

TEST(GeometryTest, DrawingBoxLeavesOutWhatIsNotFinite) {
  RecordingPlatform fake;
  fake.files[u"d.txt"] = "hq\n0 0 10 10\nci 0 0 1\npt 0 3\n";
  TJGdata jg(fake);
  ASSERT_TRUE(jg.OpenTempFile(u"d.txt"));
  // The file's numbers are always finite; a program may store others.
  jg.EntCirc[0].cr = NAN;
  jg.EntPnt[0].px = INFINITY;
  EXPECT_TRUE(std::isnan(BoxOf(jg, jg.EntNo[1]).min_x));
  const EntityBox all = DrawingBox(jg);
  EXPECT_EQ(all.min_x, 0);
  EXPECT_EQ(all.max_y, 10);
  EXPECT_EQ(all.Extent(), 10);
}

TEST(GeometryTest, ArcSweepRunsCounterClockwise) {
  EXPECT_DOUBLE_EQ(ArcSweepDegrees(0, 90), 90);
  EXPECT_DOUBLE_EQ(ArcSweepDegrees(270, 90), 180);
  EXPECT_DOUBLE_EQ(ArcSweepDegrees(90, 0), 270);
  EXPECT_DOUBLE_EQ(ArcSweepDegrees(30, 30), 360);
  EXPECT_DOUBLE_EQ(ArcSweepDegrees(0, 360), 360);
  EXPECT_DOUBLE_EQ(ArcSweepDegrees(-10, 10), 20);
}

TEST(GeometryTest, KeyPointsFollowAnArcButBoxACircle) {
  RecordingPlatform fake;
  fake.files[u"d.txt"] = "hq\nci 0 0 10 0 90 1 0\nci 5 5 -2\n";
  TJGdata jg(fake);
  ASSERT_TRUE(jg.OpenTempFile(u"d.txt"));
  // A quarter arc: one point at least every 5 degrees, from (10, 0) to
  // (0, 10), none outside the quarter.
  const std::vector<Pt> arc = KeyPoints(jg, jg.EntNo[0]);
  ASSERT_EQ(arc.size(), 19u);
  EXPECT_NEAR(arc.front().x, 10, 1e-12);
  EXPECT_NEAR(arc.front().y, 0, 1e-12);
  EXPECT_NEAR(arc.back().x, 0, 1e-12);
  EXPECT_NEAR(arc.back().y, 10, 1e-12);
  for (Pt p : arc) {
    EXPECT_NEAR(std::hypot(p.x, p.y), 10, 1e-12);
    EXPECT_TRUE(p.x > -1e-12 && p.y > -1e-12) << p.x << " " << p.y;
  }
  // A circle by the corners of its square, whatever the radius's sign.
  const std::vector<Pt> circle = KeyPoints(jg, jg.EntNo[1]);
  ASSERT_EQ(circle.size(), 2u);
  EXPECT_EQ(circle[0].x, 3);
  EXPECT_EQ(circle[0].y, 3);
  EXPECT_EQ(circle[1].x, 7);
  EXPECT_EQ(circle[1].y, 7);
  EXPECT_TRUE(KeyPoints(jg, TJwwEntNo{kEntArc, 3}).empty());  // no such arc
}

}  // namespace
}  // namespace jwkeys
