#include "drawdiff/drawdiff.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/fake/recording_platform.h"

namespace jwkeys {
namespace {

// Drawings read from exchange-file lines through the fake's files.
class DrawDiffTest : public ::testing::Test {
 protected:
  TJGdata& Drawing(const std::string& lines) {
    const std::u16string name = u"d" + std::u16string(1, static_cast<char16_t>(u'0' + n_++));
    fake_.files[name] = lines;
    drawings_.push_back(std::make_unique<TJGdata>(fake_));
    EXPECT_TRUE(drawings_.back()->OpenTempFile(name));
    return *drawings_.back();
  }
  // The EntNo positions of each unit.
  static std::vector<std::vector<std::size_t>> Entries(const std::vector<DiffUnit>& units) {
    std::vector<std::vector<std::size_t>> out;
    for (const DiffUnit& u : units) out.push_back(u.entries);
    return out;
  }

  RecordingPlatform fake_;
  std::vector<std::unique_ptr<TJGdata>> drawings_;
  int n_ = 0;
};

// A 1000 by 500 frame, a circle, an arc, a text and a polyline: the
// extent is 1000, so the default tolerance is 1e-3.
const char kPlan[] =
    "hq\nlc2\n0 0 1000 0\n1000 0 1000 500\n1000 500 0 500\n0 500 0 0\n"
    "lc1\nci 500 250 100\nci 200 250 50 0 90 1 0\nch 10 490 1 0 \"平面図\n"
    "pl\n600 100 700 100\n700 100 700 200\n#\n";

TEST_F(DrawDiffTest, SameDrawingInAnotherOrderWithinTheTolerance) {
  // The same entities in another order, a plain line drawn the other way
  // round, coordinates moved by less than 1e-3, the arc's start given as
  // 360 for 0, the polyline (kept in its own order) after the rest.
  TJGdata& expected = Drawing(kPlan);
  TJGdata& actual = Drawing(
      "hq\nlc1\nch 10 490 1 0 \"平面図\nci 200 250 50 360 90 1 0\n"
      "lc2\n0 500.0009 0 0\n1000 0 1000 500\n1000 500 0 500.0009\n1000 0 0 0\n"
      "lc1\nci 500.0004 250 100.0004\npl\n600 100 700 100\n700 100 700 200\n#\n");
  const DrawingDiff d = CompareDrawings(expected, actual);
  EXPECT_DOUBLE_EQ(d.tolerance, 1e-3);
  EXPECT_TRUE(d.Same()) << d.missing.size() << " missing, " << d.extra.size() << " extra";
  EXPECT_EQ(d.matched, 8u);  // four lines, circle, arc, text, one polyline
}

TEST_F(DrawDiffTest, FrameMovedByOneMillimetreIsFourMissingAndFourExtra) {
  TJGdata& expected = Drawing(kPlan);
  TJGdata& actual = Drawing(
      "hq\nlc2\n1 0 1001 0\n1001 0 1001 500\n1001 500 1 500\n1 500 1 0\n"
      "lc1\nci 500 250 100\nci 200 250 50 0 90 1 0\nch 10 490 1 0 \"平面図\n"
      "pl\n600 100 700 100\n700 100 700 200\n#\n");
  const DrawingDiff d = CompareDrawings(expected, actual);
  using Units = std::vector<std::vector<std::size_t>>;
  EXPECT_EQ(Entries(d.missing), (Units{{0}, {1}, {2}, {3}}));
  EXPECT_EQ(Entries(d.extra), (Units{{0}, {1}, {2}, {3}}));
  EXPECT_EQ(d.matched, 4u);
}

// Each row changes one thing of one entity of a small drawing; the change
// must show as one missing and one extra unit, the rest matching.
TEST_F(DrawDiffTest, OneChangeIsOneMissingAndOneExtra) {
  const std::string base = "hq\nlc1\n0 0 100 0\n";
  struct Row {
    const char* what;
    const char* expected;
    const char* actual;
  };
  const Row rows[] = {
      {"colour", "lc1\n0 50 100 50\n", "lc3\n0 50 100 50\n"},
      {"layer", "ly0\n0 50 100 50\n", "ly2\n0 50 100 50\n"},
      {"line type", "lt1\n0 50 100 50\n", "lt2\n0 50 100 50\n"},
      {"a point beyond the tolerance (1e-4)", "0 50 100 50\n", "0 50 100 50.0002\n"},
      {"text", "ch 0 0 1 0 \"A\n", "ch 0 0 1 0 \"B\n"},
      {"text code", "ch 0 0 1 0 \"A\n", "cv 0 0 1 0 \"A\n"},
      {"circle radius", "ci 50 50 10\n", "ci 50 50 10.01\n"},
      {"circle against an arc", "ci 50 50 10\n", "ci 50 50 10 0 360 1 0\n"},
      {"arc end moving 0.17 on the circle", "ci 50 50 10 0 90 1 0\n", "ci 50 50 10 0 91 1 0\n"},
      {"arc flatness", "ci 50 50 10 0 90 1 0\n", "ci 50 50 10 0 90 0.5 0\n"},
      {"mark code", "pt 5 5 1 0 3\n", "pt 5 5 1 0 4\n"},
      {"solid colour", "lc10 255\nsl 0 0 10 0 10 10\n", "lc10 65280\nsl 0 0 10 0 10 10\n"},
      {"solid corners in another order", "sl 0 0 10 0 10 10\n", "sl 10 0 10 10 0 0\n"},
      {"block name", "BL 5 5 door\n", "BL 5 5 window\n"},
      {"polyline pieces in another order", "pl\n0 0 10 0\n10 0 10 10\n#\n",
       "pl\n10 0 10 10\n0 0 10 0\n#\n"},
      {"polyline piece reversed", "pl\n0 0 10 0\n10 0 10 10\n#\n", "pl\n0 0 10 0\n10 10 10 0\n#\n"},
      {"polyline against two plain lines", "pl\n0 0 10 0\n10 0 10 10\n#\n",
       "0 0 10 0\n10 0 10 10\n"},
  };
  DiffOptions options;
  options.tolerance = 1e-4;
  for (const Row& r : rows) {
    TJGdata& expected = Drawing(base + r.expected);
    TJGdata& actual = Drawing(base + r.actual);
    const DrawingDiff d = CompareDrawings(expected, actual, options);
    EXPECT_EQ(d.matched, 1u) << r.what;
    EXPECT_EQ(d.missing.size(), 1u) << r.what;
    // Two plain lines beyond one polyline: two extra units.
    EXPECT_EQ(d.extra.size(), std::string(r.what).find("plain") != std::string::npos ? 2u : 1u)
        << r.what;
  }
}

TEST_F(DrawDiffTest, ToleranceIsAMillionthOfTheExtentUnlessGiven) {
  // Extent 1000: 0.0009 apart matches, 0.0011 does not.
  TJGdata& expected = Drawing("hq\n0 0 1000 0\n");
  TJGdata& near = Drawing("hq\n0 0.0009 1000 0\n");
  TJGdata& far = Drawing("hq\n0 0.0011 1000 0\n");
  EXPECT_TRUE(CompareDrawings(expected, near).Same());
  EXPECT_FALSE(CompareDrawings(expected, far).Same());
  DiffOptions wide;
  wide.tolerance = 0.01;
  EXPECT_TRUE(CompareDrawings(expected, far, wide).Same());
  DiffOptions relative;
  relative.relative = 1e-5;  // 0.01
  EXPECT_TRUE(CompareDrawings(expected, far, relative).Same());
  // Nothing expected: the actual drawing's extent (here 1000) sets it.
  TJGdata& empty = Drawing("hq\n");
  EXPECT_DOUBLE_EQ(DiffTolerance(empty, far, {}), 1e-3);
  // One point has no extent: a millionth of 1.
  TJGdata& point = Drawing("hq\npt 5 5\n");
  EXPECT_DOUBLE_EQ(DiffTolerance(point, point, {}), 1e-6);
}

TEST_F(DrawDiffTest, EqualEntitiesAreCountedOneByOne) {
  // Twice the same line against once, and the nearest of two candidates.
  TJGdata& twice = Drawing("hq\n0 0 10 0\n0 0 10 0\n");
  TJGdata& once = Drawing("hq\n0 0 10 0\n");
  const DrawingDiff d = CompareDrawings(twice, once);
  EXPECT_EQ(d.matched, 1u);
  EXPECT_EQ(d.missing.size(), 1u);
  EXPECT_TRUE(d.extra.empty());

  // Of two candidates within the tolerance the nearer is taken: 0.02 is
  // 0.03 from 0.05, 0.09 is 0.04 from it, so 0.09 (position 1) is extra.
  DiffOptions options;
  options.tolerance = 0.1;
  TJGdata& one = Drawing("hq\n0 0.05 10 0.05\n");
  TJGdata& candidates = Drawing("hq\n0 0.02 10 0.02\n0 0.09 10 0.09\n");
  const DrawingDiff g = CompareDrawings(one, candidates, options);
  ASSERT_EQ(g.extra.size(), 1u);
  EXPECT_EQ(g.extra[0].entries, std::vector<std::size_t>{1});
}

TEST_F(DrawDiffTest, NeighbouringCellsAreSearched) {
  // Tolerance 1: the index cells are 4 wide, so 3.9 and 4.1 lie in two.
  DiffOptions options;
  options.tolerance = 1;
  EXPECT_TRUE(
      CompareDrawings(Drawing("hq\npt 3.9 -0.1\n"), Drawing("hq\npt 4.1 0.1\n"), options).Same());
}

TEST_F(DrawDiffTest, NotANumberMatchesItselfOnly) {
  // The file's numbers are always finite; a program may store others.
  TJGdata& a = Drawing("hq\nci 0 0 5\n0 0 10 0\n");
  TJGdata& b = Drawing("hq\nci 0 0 5\n0 0 10 0\n");
  TJGdata& c = Drawing("hq\nci 0 0 5\n0 0 10 0\n");
  a.EntCirc[0].cr = NAN;
  b.EntCirc[0].cr = NAN;
  EXPECT_TRUE(CompareDrawings(a, b).Same());
  const DrawingDiff d = CompareDrawings(a, c);
  EXPECT_EQ(d.missing.size(), 1u);
  EXPECT_EQ(d.extra.size(), 1u);
  b.EntCirc[0].cr = INFINITY;
  c.EntCirc[0].cr = INFINITY;
  EXPECT_TRUE(CompareDrawings(b, c).Same());
}

TEST_F(DrawDiffTest, ManyEntitiesShuffled) {
  // 20000 lines on a grid, the second drawing in reverse order with each
  // line drawn backwards: all match.
  std::string forward = "hq\n", backward = "hq\n";
  std::vector<std::string> lines;
  for (int i = 0; i < 20000; ++i) {
    const std::string x = std::to_string(i % 200), y = std::to_string(i / 200);
    forward += x + " " + y + " " + x + ".5 " + y + ".5\n";
    lines.push_back(x + ".5 " + y + ".5 " + x + " " + y + "\n");
  }
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) backward += *it;
  const DrawingDiff d = CompareDrawings(Drawing(forward), Drawing(backward));
  EXPECT_TRUE(d.Same());
  EXPECT_EQ(d.matched, 20000u);
}

}  // namespace
}  // namespace jwkeys
