#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "jwwgaibu/jwwgaibu.h"
#include "jwwgaibu/output_test_util.h"

namespace jwkeys {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Lines = std::vector<std::string>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct CommandCase {
  const char* what;
  std::function<void(TJGdata&)> call;
  Lines expected;
};

void RunCases(const std::vector<CommandCase>& cases) {
  for (const CommandCase& c : cases) {
    FakeModel m;
    c.call(m.jg);
    EXPECT_EQ(BufferLines(m.jg), c.expected) << c.what;
  }
}

TEST(EntityCommandTest, LinesPointsMarksCirclesArcs) {
  RunCases({
      {"zero line", [](TJGdata& j) { j.S_Line(0, 0, 0, 0); }, {}},
      {"ends closer than 1e-10", [](TJGdata& j) { j.S_Line(1, 1, 1 + 5e-11, 1); }, {}},
      {"line", [](TJGdata& j) { j.S_Line(0, 0, 100, 50); }, {"0 0 100 50"}},
      {"short line", [](TJGdata& j) { j.S_Line(0, 0, 0, 2e-10); }, {"0 0 0 2E-10"}},
      {"NaN end never coincides", [](TJGdata& j) { j.S_Line(kNaN, 0, kNaN, 0); }, {"NAN 0 NAN 0"}},
      {"point", [](TJGdata& j) { j.S_Ten(1.5, -2); }, {"pt 1.5 -2"}},
      {"mark code and zero scale mapped",
       [](TJGdata& j) { j.S_Mark(0, 0, 0, 45, 12); },
       {"pt 0 0 1 45 -3"}},
      {"mark codes at the bounds kept",
       [](TJGdata& j) {
         j.S_Mark(1, 2, 2, 0, -7);
         j.S_Mark(1, 2, -1e-10, 0, 11);
       },
       {"pt 1 2 2 0 -7", "pt 1 2 1 0 11"}},
      {"mark with extreme code and NaN scale",
       [](TJGdata& j) { j.S_Mark(0, 0, kNaN, kInf, INT_MIN); },
       {"pt 0 0 NAN INF -3"}},
      {"circle", [](TJGdata& j) { j.S_Circle(10, 20, 5); }, {"ci 10 20 5"}},
      {"circle radius 0, 1e-10, negative",
       [](TJGdata& j) {
         j.S_Circle(10, 20, 0);
         j.S_Circle(10, 20, 1e-10);
         j.S_Circle(10, 20, -5);
       },
       {}},
      {"arc", [](TJGdata& j) { j.S_Arc(0, 0, 10, 0, 90, 1, 0); }, {"ci 0 0 10 0 90 1 0"}},
      {"arc with flatness 0 or radius 0",
       [](TJGdata& j) {
         j.S_Arc(0, 0, 10, 0, 90, 0, 0);
         j.S_Arc(0, 0, 10, 0, 90, -1e-10, 0);
         j.S_Arc(0, 0, 0, 0, 90, 1, 0);
       },
       {}},
      {"arc with negative flatness",
       [](TJGdata& j) { j.S_Arc(0, 0, 10, 0, 90, -0.5, 0); },
       {"ci 0 0 10 0 90 -0.5 0"}},
  });
}

TEST(EntityCommandTest, TextsAndDimensions) {
  RunCases({
      {"codes 0, 10, -1 are ch; 1 cv; 9 c2",
       [](TJGdata& j) {
         for (Integer no : {0, 10, -1, INT_MIN, 1, 9}) j.S_Text(no, 1, 2, 3, 4, u"A");
       },
       {"ch 1 2 3 4 \"A", "ch 1 2 3 4 \"A", "ch 1 2 3 4 \"A", "ch 1 2 3 4 \"A", "cv 1 2 3 4 \"A",
        "c2 1 2 3 4 \"A"}},
      {"text written unchanged",
       [](TJGdata& j) { j.S_Text(2, 0, 0, 1, 0, u" a  b \u3000"); },
       {"cs 0 0 1 0 \" a  b \u3000"}},
      {"blank texts and zero direction dropped",
       [](TJGdata& j) {
         j.S_Text(1, 0, 0, 1, 0, u"");
         j.S_Text(1, 0, 0, 1, 0, u" \u3000\t ");
         j.S_Text(1, 0, 0, 1e-10, -1e-10, u"A");
       },
       {}},
      {"one direction component suffices",
       [](TJGdata& j) { j.S_Text(0, 0, 0, 0, 2e-10, u"A"); },
       {"ch 0 0 0 2E-10 \"A"}},
      {"dimension with its text",
       [](TJGdata& j) { j.S_Dim(0, 0, 10, 0, 5, 1, 1, 0, u"10 mm"); },
       {"msg", "0 0 10 0", "cs 5 1 1 0 \"10 mm"}},
      {"dimension text from the length",
       [](TJGdata& j) {
         j.S_Dim(0, 0, 3, 4, 1, 2, 1, 0, u"");
         j.S_Dim(0, 0, 1, 1, 1, 2, 1, 0, u" ");
       },
       {"msg", "0 0 3 4", "cs 1 2 1 0 \"5", "msg", "0 0 1 1", "cs 1 2 1 0 \"1.4142135624"}},
      {"zero dimension line or zero text direction writes nothing",
       [](TJGdata& j) {
         j.S_Dim(1, 1, 1, 1, 0, 0, 1, 0, u"x");
         j.S_Dim(0, 0, 1, 0, 0, 0, 0, 0, u"x");
       },
       {}},
  });
}

TEST(EntityCommandTest, Solids) {
  RunCases({
      {"two corners", [](TJGdata& j) { j.S_Solid2(0, 0, 1, 1); }, {"sl 0 0 1 1"}},
      {"two coinciding corners", [](TJGdata& j) { j.S_Solid2(1, 1, 1, 1 + 5e-11); }, {}},
      {"three corners", [](TJGdata& j) { j.S_Solid3(0, 0, 1, 0, 0, 1); }, {"sl 0 0 1 0 0 1"}},
      {"three corners, any pair coinciding",
       [](TJGdata& j) {
         j.S_Solid3(0, 0, 0, 0, 0, 1);
         j.S_Solid3(0, 0, 1, 0, 1, 0);
         j.S_Solid3(0, 0, 1, 0, 0, 0);
       },
       {}},
      {"four corners",
       [](TJGdata& j) { j.S_Solid4(0, 0, 1, 0, 1, 1, 0, 1); },
       {"sl 0 0 1 0 1 1 0 1"}},
      // P1 (0,0) P2 (1,0) P3 (1,1) P4 (0,1); each case moves one corner.
      {"P2 = P1: P1 P3 P4",
       [](TJGdata& j) { j.S_Solid4(0, 0, 0, 0, 1, 1, 0, 1); },
       {"sl 0 0 1 1 0 1"}},
      {"P3 = P1: nothing", [](TJGdata& j) { j.S_Solid4(0, 0, 1, 0, 0, 0, 0, 1); }, {}},
      {"P4 = P1: P1 P2 P3",
       [](TJGdata& j) { j.S_Solid4(0, 0, 1, 0, 1, 1, 0, 0); },
       {"sl 0 0 1 0 1 1"}},
      {"P3 = P2: P1 P2 P4",
       [](TJGdata& j) { j.S_Solid4(0, 0, 1, 0, 1, 0, 0, 1); },
       {"sl 0 0 1 0 0 1"}},
      {"P4 = P2: nothing", [](TJGdata& j) { j.S_Solid4(0, 0, 1, 0, 1, 1, 1, 0); }, {}},
      {"P4 = P3: P1 P2 P3",
       [](TJGdata& j) { j.S_Solid4(0, 0, 1, 0, 1, 1, 1, 1); },
       {"sl 0 0 1 0 1 1"}},
      {"P2 = P1 and P4 = P3: nothing", [](TJGdata& j) { j.S_Solid4(0, 0, 0, 0, 1, 1, 1, 1); }, {}},
      {"sc codes 0, 5, 100, -1 accepted, 1 refused",
       [](TJGdata& j) {
         for (Integer cod : {0, 5, 100, -1, 1, INT_MAX}) j.S_SolidC(1, 2, 3, 1, 0, 0, 1.5, cod);
       },
       {"sc 1 2 3 1 0 0 1.5 0", "sc 1 2 3 1 0 0 1.5 5", "sc 1 2 3 1 0 0 1.5 100",
        "sc 1 2 3 1 0 0 1.5 -1"}},
      {"sc with zero radius or flatness",
       [](TJGdata& j) {
         j.S_SolidC(1, 2, 0, 1, 0, 0, 1, 0);
         j.S_SolidC(1, 2, 3, 0, 0, 0, 1, 0);
       },
       {}},
      {"se codes 0 and 100 only",
       [](TJGdata& j) {
         for (Integer cod : {0, 100, 5, -1}) j.S_SolidD(1, 2, 3, 1, 0, 0, 1, cod);
       },
       {"se 1 2 3 1 0 0 1 0", "se 1 2 3 1 0 0 1 100"}},
      {"so and sg: inner radius 5 accepted; 10, 0, just below 10 and NaN refused",
       [](TJGdata& j) {
         for (double ri : {5.0, 10.0, 0.0, 10 - 1e-10, kNaN}) {
           j.S_SolidO(0, 0, 10, 1, 0, 0, 1, ri);
           j.S_SolidG(0, 0, 10, 1, 0, 0, 1, ri);
         }
         j.S_SolidO(0, 0, 10, 0, 0, 0, 1, 5);
       },
       {"so 0 0 10 1 0 0 1 5", "sg 0 0 10 1 0 0 1 5"}},
  });
}

TEST(EntityCommandTest, PolylineBuffer) {
  FakeModel m;
  TJGdata& jg = m.jg;
  jg.S_PLine();
  EXPECT_THAT(BufferLines(jg), IsEmpty());

  jg.S_PLineSet(0, 0, 1, 0);
  EXPECT_EQ(jg.t_PLine.size(), 1u);
  jg.S_PLine();
  EXPECT_THAT(BufferLines(jg), ElementsAre("0 0 1 0"));  // one segment: a plain line

  jg.S_PLineSet(1, 0, 1, 1);
  jg.S_PLineSet(1, 1, 1, 1);  // zero length: framed but not written
  EXPECT_EQ(jg.t_PLineN, 3);
  EXPECT_EQ(jg.t_PLine.size(), 3u);
  jg.StopJwwGaibu();
  jg.S_PLine();
  jg.S_PLine();
  EXPECT_THAT(BufferLines(jg),
              ElementsAre("pl", "0 0 1 0", "1 0 1 1", "#", "pl", "0 0 1 0", "1 0 1 1", "#"));

  jg.S_PLineReset();
  EXPECT_EQ(jg.t_PLineN, 0);
  EXPECT_TRUE(jg.t_PLine.empty());
  jg.StopJwwGaibu();
  jg.S_PLine();
  jg.S_PLineSet(2, 2, 2, 2);
  jg.S_PLineSet(3, 3, 3, 3);
  jg.S_PLine();
  jg.S_PLineStart();
  jg.S_PLineEnd();
  EXPECT_THAT(BufferLines(jg), ElementsAre("pl", "#", "pl", "#"));
}

// Entity commands read only their arguments: attribute state is untouched.
TEST(EntityCommandTest, CommandsLeaveAttributeStateAlone) {
  FakeModel m;
  m.jg.S_Line(0, 0, 1, 1);
  m.jg.S_Text(1, 0, 0, 1, 0, u"x");
  m.jg.S_Col(1, 0);  // the force flag set by S_Init still makes it write
  EXPECT_THAT(BufferLines(m.jg), ElementsAre("0 0 1 1", "cv 0 0 1 0 \"x", "lc1"));
}

TEST(EntityCommandTest, HugeTextAndNonFiniteValuesAreWrittenAsGiven) {
  FakeModel m;
  const std::u16string big(1 << 17, u'W');
  m.jg.S_Text(1, kInf, -kInf, kNaN, 0, big);
  m.jg.S_Arc(0, 0, kInf, kNaN, kNaN, kInf, -kInf);
  m.jg.S_Solid4(kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN);
  ASSERT_EQ(m.jg.t_MemN, 3);
  EXPECT_EQ(m.jg.t_Mem[0], u"cv INF -INF NAN 0 \"" + big);
  EXPECT_EQ(BufferLines(m.jg)[1], "ci 0 0 INF NAN NAN INF -INF");
  EXPECT_EQ(BufferLines(m.jg)[2], "sl NAN NAN NAN NAN NAN NAN NAN NAN");
}

}  // namespace
}  // namespace jwkeys
