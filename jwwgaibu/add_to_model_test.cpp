/*
 * Checks the attribute setters and entity adders by driving a fresh FakeModel and reading its
 * public state and entity arrays directly. The setters come first, since what they store shows up
 * in the next entity added; then come text styles, dropped input, stored fields and order, and the
 * overloads that take an explicit attribute record. The last tests cover arguments that live
 * inside a growing array and values such as NaN, infinity and INT_MIN. Many cases sit on both
 * sides of a limit, so changing a range or tolerance in the adders should make one of them fail.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "jwwgaibu/jwwgaibu.h"
#include "jwwgaibu/output_test_util.h"

namespace jwkeys {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Compares the seven attribute fields, so that a whole record can be checked in one expectation.
bool operator==(const TJwwEntAttr& a, const TJwwEntAttr& b) {
  return a.IPNo == b.IPNo && a.LGrp == b.LGrp && a.Lay == b.Lay && a.Col == b.Col &&
         a.Ltp == b.Ltp && a.Wid == b.Wid && a.Attr == b.Attr;
}

// Lists the entities in the order they were added, as pairs of kind number and index within that
// kind's array. The loop stops at EntN because EntNo can be longer than the number of entities in
// use.
std::vector<std::pair<Integer, Integer>> Order(const TJGdata& jg) {
  std::vector<std::pair<Integer, Integer>> out;
  for (Integer i = 0; i < jg.EntN; ++i) {
    out.emplace_back(jg.EntNo[static_cast<std::size_t>(i)].yn,
                     jg.EntNo[static_cast<std::size_t>(i)].no);
  }
  return out;
}

// The colour setters report the RGB value of the colour number they stored.
TEST(AddToModelTest, ColourNumbersToRgb) {
  // The cases lie on both sides of the two table ranges: 9 and 10, 100 and 101, 116 and 117. For
  // 110 the sum is 192 + 128 * 256 + 64 * 65536 = 4227264.
  const std::pair<Integer, Integer> cases[] = {
      {1, 12632064},   {2, 0},         {6, 16711680},  {9, 16744703}, {101, 0}, {102, 255},
      {104, 16711680}, {110, 4227264}, {116, 8421504}, {0, 0},        {-1, 0},  {10, 0},
      {100, 0},        {117, 0},       {INT_MIN, 0},   {INT_MAX, 0}};
  FakeModel m;
  for (auto [col, rgb] : cases) {
    // Many expected values are 0, so aCol is first set to -1, which no colour gives; a setter that
    // left it alone would then be noticed.
    m.jg.aCol = -1;
    m.jg.A_Col(col, 0);
    EXPECT_EQ(m.jg.aCol, rgb) << "A_Col " << col;
    m.jg.aCol = -1;
    m.jg.A_PCol(col, 0);
    EXPECT_EQ(m.jg.aCol, rgb) << "A_PCol " << col;
  }
}

// Each setter's value lands in the attributes of the next entity added.
TEST(AddToModelTest, SettersShapeTheNextEntity) {
  FakeModel m;
  TJGdata& jg = m.jg;
  // The current values differ from what the setters are given, so a fallback to them can be told
  // from a value that was passed in.
  jg.CurCol = 7;
  jg.CurLtp = 4;
  jg.CurWid = 40000;
  jg.A_LGrp(3);
  jg.A_Lay(99);  // unchecked
  jg.A_Col(12, 1);
  EXPECT_EQ(jg.aCol, 65280);
  jg.A_Ltp(19, 1);
  jg.A_Wid(-1);  // CurWid, out of range, so 0
  jg.A_Attr(24);
  jg.A_Line(0, 0, 1, 0);
  // The fields run IPNo, group, layer, colour, line type, width, attribute. Colour 12 became 103,
  // line type 19 became 31, and attribute 24 kept only its 16.
  EXPECT_TRUE((jg.EntLine[0].att == TJwwEntAttr{0, 3, 99, 103, 31, 0, 16}));

  // 8 is kept, 32 has none of the accepted bits, and both 31 and -1 have all of them, where 16
  // wins over 8: 7 + 16 = 23.
  const std::pair<Integer, Integer> attrs[] = {{8, 8}, {32, 0}, {31, 23}, {-1, 23}};
  for (auto [given, stored] : attrs) {
    jg.A_Attr(given);
    jg.A_Col(0, 1);   // CurCol
    jg.A_Ltp(0, 1);   // CurLtp
    jg.A_Wid(30000);  // kept
    jg.A_Line(0, 0, 1, 0);
    const TJwwEntAttr& att = jg.EntLine[static_cast<std::size_t>(jg.EntLineN) - 1].att;
    EXPECT_EQ(att.Attr, stored) << given;
    EXPECT_EQ(att.Col, 7);
    EXPECT_EQ(att.Ltp, 4);
    EXPECT_EQ(att.Wid, 30000);
  }
  jg.A_Col(12, 0);  // unconverted
  EXPECT_EQ(jg.aCol, 0);
  // One above the largest width kept, so it is stored as 0, while 30000 passed in the loop above.
  jg.A_Wid(30001);
  jg.A_Circle(0, 0, 1);
  EXPECT_EQ(jg.EntCirc[0].att.Col, 12);
  EXPECT_EQ(jg.EntCirc[0].att.Wid, 0);

  // Points and marks take the point colour; solids the colour in force
  // plus the solid RGB colour.
  jg.A_PCol(5, 0);
  // One more than 0xFFFFFF, so it becomes 0.
  jg.A_SCol(16777216);
  EXPECT_EQ(jg.aSCol, 0);
  jg.A_Ten(1, 2);
  jg.A_Solid2(0, 0, 1, 1);
  // The red of 256 turns to 0 without spoiling the others: 10 * 256 + 20 * 65536 = 1313280.
  jg.A_SColRGB(256, 10, 20);
  EXPECT_EQ(jg.aSCol, 1313280);
  jg.A_Solid2(0, 0, 1, 1);
  jg.A_SCol(0xFFFFFF);
  jg.A_Solid2(0, 0, 1, 1);
  EXPECT_EQ(jg.EntPnt[0].att.Col, 5);
  // Still the 12 from A_Col: A_PCol changed aCol and the point colour but not the colour lines and
  // solids take.
  EXPECT_EQ(jg.EntSld2[0].att.Col, 12);
  EXPECT_EQ(jg.EntSld2[0].Color, 0);
  EXPECT_EQ(jg.EntSld2[1].Color, 1313280);
  EXPECT_EQ(jg.EntSld2[2].Color, 0xFFFFFF);
  EXPECT_THAT(BufferLines(jg), IsEmpty());  // setters and adders write nothing
}

// The setters move the state the attribute commands compare against.
TEST(AddToModelTest, SettersFeedTheChangeTestOfTheCommands) {
  FakeModel m;
  TJGdata& jg = m.jg;
  jg.S_Col(1, 0);  // clears the force flag
  // Moves the state to 5 without writing a line, so S_Col(5, 0) finds nothing to change and
  // S_Col(1, 0) writes "lc1" a second time. Had the state stayed at 1, the lines would be "lc5"
  // and then nothing but "lc1" once more.
  jg.A_Col(5, 0);
  jg.S_Col(5, 0);  // same as the state: nothing
  jg.S_Col(1, 0);  // differs
  jg.S_LGrp(0);
  jg.S_Lay(0);
  jg.A_LGrp(2);
  // The group was set to 2 by A_LGrp, so this command is silent and no "lg2" appears in the
  // expected lines.
  jg.S_LGrp(2);  // nothing
  EXPECT_THAT(BufferLines(jg), ElementsAre("lc1", "lc1", "lg0", "ly0"));
}

// Adds four texts under different text states and checks them together at the end, which also
// shows that later setter calls leave stored texts alone.
TEST(AddToModelTest, TextStyleFromKindTableOrFreeSizes) {
  FakeModel m;
  TJGdata& jg = m.jg;
  // The values are width, height, spacing and colour of kind 3.
  jg.Mojisyu[3] = {4.5, 5, 0.5, 6};
  // The nines must not appear in the stored text, because kind 3 takes its sizes and colour from
  // the table.
  jg.A_Mjs(3, 9, 9, 9, 9, 0);
  jg.A_Mbs(9);  // out of range: 0
  jg.A_Font(u"<Arial>");
  // The number 10 is just out of range and is stored as 0. The space inside "a b" must survive,
  // since blanks are removed only for the emptiness test.
  jg.A_Text(10, 1, 2, 3, 4, u"a b");
  jg.A_Mbs(4);
  // Kind 0 uses the free sizes given here, and mode 1 converts colour 12 to 103.
  jg.A_Mjs(0, 2.5, 3.5, 0.25, 12, 1);
  jg.A_Text(9, 0, 0, 0, 1, u"x");
  jg.CurFont = u"<cur>";
  jg.A_Font(u"<>");
  // Current kind 0 makes the fallback below use these current sizes, which differ from the ones
  // passed so that the two can be told apart.
  jg.CurMjs = 0;
  jg.CurMjsW = 7;
  jg.CurMjsH = 8;
  jg.CurMjsD = 1;
  jg.CurMjsC = 2;
  jg.A_Mjs(11, 1, 1, 1, 1, 0);  // out of range, current kind 0: current sizes
  EXPECT_EQ(jg.aCol, 0);        // colour 2 is black
  jg.A_Text(1, 0, 0, 1, 0, u"y");
  jg.CurMjs = 3;
  jg.A_Mjs(-1, 1, 1, 1, 1, 0);  // out of range, current kind 3: sizes as given
  jg.A_Text(1, 0, 0, 1, 0, u"z");

  // The checks below index up to entry 3, so the test stops here if a text was dropped.
  ASSERT_EQ(jg.EntTextN, 4);
  // References into EntText are taken after the last add, since adding a text can move the array.
  const TJwwEntText& a = jg.EntText[0];
  EXPECT_EQ(a.no, 0);
  EXPECT_EQ(a.cn, 3);
  EXPECT_EQ(a.cc, 0);
  EXPECT_EQ(a.mw, 4.5);
  EXPECT_EQ(a.md, 0.5);
  EXPECT_EQ(a.att.Col, 6);
  EXPECT_EQ(a.fo, u"<Arial>");
  EXPECT_EQ(a.st, u"a b");
  EXPECT_EQ(a.x2, 3);
  const TJwwEntText& b = jg.EntText[1];
  EXPECT_EQ(b.no, 9);
  EXPECT_EQ(b.cn, 0);
  EXPECT_EQ(b.cc, 4);
  EXPECT_EQ(b.mh, 3.5);
  EXPECT_EQ(b.att.Col, 103);
  EXPECT_EQ(jg.EntText[2].fo, u"<cur>");
  EXPECT_EQ(jg.EntText[2].mw, 7);
  EXPECT_EQ(jg.EntText[2].att.Col, 2);
  EXPECT_EQ(jg.EntText[3].cn, 3);
}

// One good line is stored first, then each adder gets input it must drop. Both overloads are used:
// one with explicit attributes must also leave the line stored before it untouched.
TEST(AddToModelTest, DropsChangeNothing) {
  FakeModel m;
  TJGdata& jg = m.jg;
  jg.A_Line(0, 0, 1, 0);
  const TJwwEntAttr at{1, 2, 3, 4, 5, 6, 7};
  // The end points are 5e-11 apart, which still counts as the same point.
  jg.A_Line(at, 5, 5, 5, 5 + 5e-11);
  // A negative radius is dropped just as a zero one is.
  jg.A_Circle(at, 0, 0, -5);
  jg.A_Circle(0, 0, 1e-10);
  jg.A_Arc(0, 0, 0, 0, 1, 1, 0);
  jg.A_Text(at, 1, 0, 0, 1e-10, 0, u"a");
  // A space, a full-width space and a tab together count as blank.
  jg.A_Text(1, 0, 0, 1, 0, u" \u3000\t");
  jg.A_Dim(0, 0, 0, 0, 0, 0, 1, 0, u"a");
  jg.A_Dim(0, 0, 1, 0, 0, 0, 0, 0, u"a");
  jg.A_Solid2(0, 0, 0, 0);
  // The third corner repeats the first, the pair that is checked last.
  jg.A_Solid3(0, 0, 1, 0, 0, 0);
  jg.A_Solid4(at, 0, 0, 1, 0, 0, 0, 1, 1);  // P3 = P1
  jg.A_Solid4(0, 0, 1, 0, 1, 1, 1, 0);      // P4 = P2
  // Flag 1 is not among those A_SolidC accepts; size and flatness are good, so the flag alone
  // causes the drop.
  jg.A_SolidC(at, 0, 0, 1, 1, 0, 0, 1, 1);
  jg.A_SolidC(0, 0, 1, 0, 0, 0, 1, 0);
  // Flag 5 is accepted by A_SolidC but not by A_SolidD.
  jg.A_SolidD(0, 0, 1, 1, 0, 0, 1, 5);
  // The inner radius equals the outer one. The next line tries an inner radius of 0, and the one
  // after it a height ratio small enough to count as zero.
  jg.A_SolidO(0, 0, 10, 1, 0, 0, 1, 10);
  jg.A_SolidG(at, 0, 0, 10, 1, 0, 0, 1, 0);
  jg.A_SolidG(0, 0, 10, 1e-11, 0, 0, 1, 5);
  EXPECT_EQ(jg.EntN, 1);
  // The line still has the attributes of a fresh model. Had a dropped add gone on to copy its
  // record, this last stored entity would show 1 to 7.
  EXPECT_TRUE((jg.EntLine[0].att == TJwwEntAttr{0, 0, 0, 1, 1, 0, 0}));
  EXPECT_EQ(jg.EntCircN + jg.EntArcN + jg.EntTextN + jg.EntDimN + jg.EntSld2N + jg.EntSld3N +
                jg.EntSld4N + jg.EntSldCN + jg.EntSldEN + jg.EntSldON + jg.EntSldGN,
            0);
}

TEST(AddToModelTest, AddersStoreTheirFieldsInOrder) {
  FakeModel m;
  TJGdata& jg = m.jg;
  jg.A_Line(0, 0, 1, 0);
  jg.A_Arc(1, 2, 3, 10, 20, 0, 30);
  // Two replacements at once: scale 0 becomes 1, and code 12, one above the largest, becomes -3.
  // The next call uses the lowest code allowed and a negative scale, and both are kept.
  jg.A_Mark(1, 2, 0, 45, 12);
  jg.A_Mark(1, 2, -2, 45, -7);
  // With empty text the dimension gets its own length, the square root of 9 + 16, as "5".
  jg.A_Dim(0, 0, 3, 4, 1, 2, 1, 0, u"");
  jg.A_Solid4(0, 0, 0, 0, 1, 1, 0, 1);  // P2 = P1: three corners P1 P3 P4
  jg.A_Solid4(0, 0, 1, 0, 1, 1, 0, 1);
  jg.A_SolidC(1, 2, 3, 0.5, 0.1, 0.2, 0.3, -1);
  jg.A_SolidD(1, 2, 3, 0.5, 0.1, 0.2, 0.3, 100);
  jg.A_SolidO(1, 2, 3, 0.5, 0.1, 0.2, 0.3, 1);
  jg.A_SolidG(1, 2, 3, 0.5, 0.1, 0.2, 0.3, 2);
  // The two marks share kind 6 and have indexes 0 and 1. The first A_Solid4 call appears as kind
  // 10, the three-corner solid, and the second as kind 11.
  EXPECT_EQ(Order(jg), (std::vector<std::pair<Integer, Integer>>{{1, 0},
                                                                 {3, 0},
                                                                 {6, 0},
                                                                 {6, 1},
                                                                 {7, 0},
                                                                 {10, 0},
                                                                 {11, 0},
                                                                 {12, 0},
                                                                 {13, 0},
                                                                 {14, 0},
                                                                 {15, 0}}));
  EXPECT_EQ(jg.EntLine[0].CrvNo, 0);
  EXPECT_EQ(jg.EntArc[0].he, 1);
  EXPECT_EQ(jg.EntArc[0].ka, 30);
  EXPECT_EQ(jg.EntMark[0].cod, -3);
  EXPECT_EQ(jg.EntMark[0].bai, 1);
  EXPECT_EQ(jg.EntMark[1].cod, -7);
  EXPECT_EQ(jg.EntMark[1].bai, -2);
  const TJwwEntDim& d = jg.EntDim[0];
  EXPECT_EQ(d.txt.st, u"5");
  EXPECT_EQ(d.txt.no, 2);
  EXPECT_EQ(d.lin.x2, 3);
  EXPECT_EQ(d.txt.x1, 1);
  const TJwwEntSld3& s3 = jg.EntSld3[0];
  // Distinct corners show that P2 was left out and that P3 and P4 moved up in order.
  EXPECT_EQ(std::vector<double>({s3.x1, s3.y1, s3.x2, s3.y2, s3.x3, s3.y3}),
            std::vector<double>({0, 0, 1, 1, 0, 1}));
  EXPECT_EQ(jg.EntSld4[0].y4, 1);
  const TJwwEntSldC& c = jg.EntSldC[0];
  // The seven arguments differ from one another, so two fields swapped in the shared fill function
  // would show.
  EXPECT_EQ(std::vector<double>({c.cx, c.cy, c.cr, c.he, c.ka, c.sa, c.da}),
            std::vector<double>({1, 2, 3, 0.5, 0.1, 0.2, 0.3}));
  EXPECT_EQ(c.fl, -1);
  EXPECT_EQ(jg.EntSldE[0].fl, 100);
  EXPECT_EQ(jg.EntSldO[0].ri, 1);
  EXPECT_EQ(jg.EntSldG[0].ri, 2);
}

TEST(AddToModelTest, ExplicitAttributesReplaceTheState) {
  FakeModel m;
  TJGdata& jg = m.jg;
  // Gives kind 1 the colour 8, which differs from the 7 in the record below, so it is clear which
  // of the two a text ended up with.
  jg.Mojisyu[1] = {3, 3, 0, 8};
  const TJwwEntAttr at{4, 5, 6, 7, 8, 9, 2};
  jg.A_Text(at, 1, 0, 0, 1, 0, u"t");  // kind 1 in force, yet at.Col wins
  jg.A_Dim(at, 0, 0, 1, 0, 0, 0, 1, 0, u"d");
  // Switches to a free-size kind, which has no table colour to keep, so the text of the next
  // dimension takes the record's colour.
  jg.A_Mjs(0, 2, 2, 0, 3, 0);
  jg.A_Dim(at, 0, 0, 1, 0, 0, 0, 1, 0, u"d");
  jg.A_Ten(at, 0, 0);
  jg.A_Solid4(at, 0, 0, 1, 0, 1, 1, 1, 1);  // P4 = P3: stored as three corners
  EXPECT_TRUE(jg.EntText[0].att == at);
  const TJwwEntDim& d = jg.EntDim[0];
  EXPECT_TRUE(d.att == at);
  EXPECT_TRUE(d.lin.att == at);
  EXPECT_EQ(d.txt.att.Col, 8);  // the kind's own colour
  EXPECT_EQ(d.txt.att.IPNo, 4);
  EXPECT_EQ(jg.EntDim[1].txt.att.Col, 7);  // kind 0: at.Col stays
  EXPECT_TRUE(jg.EntPnt[0].att == at);
  // The four-corner call ended in the three-corner array, and the explicit attributes must follow
  // the entity there.
  EXPECT_EQ(jg.EntSld3N, 1);
  EXPECT_EQ(jg.EntSld4N, 0);
  EXPECT_TRUE(jg.EntSld3[0].att == at);
}

// Every adder's overload with `at` stores all seven fields of the record,
// none from the attribute state, which holds other values throughout.
TEST(AddToModelTest, EveryExplicitAttributeOverloadStoresTheWholeRecord) {
  using Stored = std::function<const TJwwEntAttr&(const TJGdata&)>;
  // A case pairs an adder call with a function that finds the attribute record the call should
  // have filled.
  struct Case {
    const char* name;
    std::function<void(TJGdata&, const TJwwEntAttr&)> add;
    Stored stored;
  };
  // The lambdas spell out their reference return type: without it they would return a copy, and
  // the function object would hand back a reference to a temporary. A dimension has three cases
  // because it holds three attribute records, and a four-corner solid has two because it can be
  // stored in either of two arrays.
  const Case cases[] = {
      {"line", [](TJGdata& jg, const TJwwEntAttr& at) { jg.A_Line(at, 0, 0, 1, 0); },
       [](const TJGdata& jg) -> const TJwwEntAttr& { return jg.EntLine[0].att; }},
      {"circle", [](TJGdata& jg, const TJwwEntAttr& at) { jg.A_Circle(at, 0, 0, 5); },
       [](const TJGdata& jg) -> const TJwwEntAttr& { return jg.EntCirc[0].att; }},
      {"arc", [](TJGdata& jg, const TJwwEntAttr& at) { jg.A_Arc(at, 0, 0, 5, 0, 90, 1, 0); },
       [](const TJGdata& jg) -> const TJwwEntAttr& { return jg.EntArc[0].att; }},
      {"text", [](TJGdata& jg, const TJwwEntAttr& at) { jg.A_Text(at, 0, 0, 0, 1, 0, u"t"); },
       [](const TJGdata& jg) -> const TJwwEntAttr& { return jg.EntText[0].att; }},
      {"point", [](TJGdata& jg, const TJwwEntAttr& at) { jg.A_Ten(at, 1, 2); },
       [](const TJGdata& jg) -> const TJwwEntAttr& { return jg.EntPnt[0].att; }},
      {"mark", [](TJGdata& jg, const TJwwEntAttr& at) { jg.A_Mark(at, 1, 2, 1, 0, 3); },
       [](const TJGdata& jg) -> const TJwwEntAttr& { return jg.EntMark[0].att; }},
      {"dimension",
       [](TJGdata& jg, const TJwwEntAttr& at) { jg.A_Dim(at, 0, 0, 1, 0, 0, 0, 1, 0, u"d"); },
       [](const TJGdata& jg) -> const TJwwEntAttr& { return jg.EntDim[0].att; }},
      {"dimension line",
       [](TJGdata& jg, const TJwwEntAttr& at) { jg.A_Dim(at, 0, 0, 1, 0, 0, 0, 1, 0, u"d"); },
       [](const TJGdata& jg) -> const TJwwEntAttr& { return jg.EntDim[0].lin.att; }},
      {"dimension text, free-size kind",
       [](TJGdata& jg, const TJwwEntAttr& at) { jg.A_Dim(at, 0, 0, 1, 0, 0, 0, 1, 0, u"d"); },
       [](const TJGdata& jg) -> const TJwwEntAttr& { return jg.EntDim[0].txt.att; }},
      {"solid, two corners",
       [](TJGdata& jg, const TJwwEntAttr& at) { jg.A_Solid2(at, 0, 0, 1, 0); },
       [](const TJGdata& jg) -> const TJwwEntAttr& { return jg.EntSld2[0].att; }},
      {"solid, three corners",
       [](TJGdata& jg, const TJwwEntAttr& at) { jg.A_Solid3(at, 0, 0, 1, 0, 0, 1); },
       [](const TJGdata& jg) -> const TJwwEntAttr& { return jg.EntSld3[0].att; }},
      {"solid, four corners",
       [](TJGdata& jg, const TJwwEntAttr& at) { jg.A_Solid4(at, 0, 0, 1, 0, 1, 1, 0, 1); },
       [](const TJGdata& jg) -> const TJwwEntAttr& { return jg.EntSld4[0].att; }},
      {"solid, four corners stored as three",
       [](TJGdata& jg, const TJwwEntAttr& at) { jg.A_Solid4(at, 0, 0, 0, 0, 1, 1, 0, 1); },
       [](const TJGdata& jg) -> const TJwwEntAttr& { return jg.EntSld3[0].att; }},
      {"sc solid",
       [](TJGdata& jg, const TJwwEntAttr& at) { jg.A_SolidC(at, 0, 0, 5, 1, 0, 0, 1, 100); },
       [](const TJGdata& jg) -> const TJwwEntAttr& { return jg.EntSldC[0].att; }},
      {"se solid",
       [](TJGdata& jg, const TJwwEntAttr& at) { jg.A_SolidD(at, 0, 0, 5, 1, 0, 0, 1, 0); },
       [](const TJGdata& jg) -> const TJwwEntAttr& { return jg.EntSldE[0].att; }},
      {"so solid",
       [](TJGdata& jg, const TJwwEntAttr& at) { jg.A_SolidO(at, 0, 0, 5, 1, 0, 0, 1, 2); },
       [](const TJGdata& jg) -> const TJwwEntAttr& { return jg.EntSldO[0].att; }},
      {"sg solid",
       [](TJGdata& jg, const TJwwEntAttr& at) { jg.A_SolidG(at, 0, 0, 5, 1, 0, 0, 1, 2); },
       [](const TJGdata& jg) -> const TJwwEntAttr& { return jg.EntSldG[0].att; }},
  };
  // Seven values that occur nowhere in the state, so no field can pass by
  // being copied from the state or from a neighbouring field.
  const TJwwEntAttr at{41, 12, 13, 105, 6, 27, 16};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new model for each case keeps index 0 as the place where the stored record is looked up.
    FakeModel m;
    TJGdata& jg = m.jg;
    jg.A_LGrp(2);
    jg.A_Lay(3);
    jg.A_Col(4, 0);
    jg.A_Ltp(5, 0);
    jg.A_Wid(7);
    jg.A_Attr(1);
    jg.A_PCol(8, 0);
    jg.A_Mjs(0, 2, 2, 0, 9, 0);  // a free-size text kind: its colour is 9
    jg.A_SCol(255);
    c.add(jg, at);
    // Must hold before the record is read, as a dropped entity would leave nothing at index 0.
    ASSERT_EQ(jg.EntN, 1);
    ExpectSameAttr(c.stored(jg), at);
  }
}

// The record passed as `at` may sit in the very array that the add grows.
TEST(AddToModelTest, AttributesFromAnEntryOfTheGrowingArray) {
  FakeModel m;
  TJGdata& jg = m.jg;
  // Fills both the line and the text array to exactly 1000 entries. Attributes, end points and
  // letters vary with i, so an entry that was mixed up or lost in the growth can be noticed.
  for (int i = 0; i < 1000; ++i) {
    jg.A_Attr(i % 32);
    jg.A_Line(0, 0, i + 1, 0);
    // Forty characters are too long for the string's internal buffer in the common standard
    // libraries, so the text sits in memory of its own.
    jg.A_Text(1, 0, 0, 1, 0, std::u16string(40, static_cast<char16_t>(u'A' + i % 26)));
  }
  // Marks the last line with a value no setter gave it, so the copy below can be traced to this
  // record.
  jg.EntLine[999].att.IPNo = 77;
  // The array is exactly full, which makes the next add grow it while its argument still refers to
  // entry 999.
  EXPECT_EQ(jg.EntLine.size(), 1000u);
  jg.A_Line(jg.EntLine[999].att, 0, 0, 5, 5);
  // Here both the record and the text come from the array that grows, so AddWithAttr and A_Text
  // each have to copy their argument before the store.
  jg.A_Text(jg.EntText[999].att, 1, 0, 0, 1, 0, jg.EntText[999].st);
  EXPECT_EQ(jg.EntLineN, 1001);
  // The array grew by 1000 entries for the one extra line. The order array holds 2002 entries in
  // use and has grown to 3000 in the same steps.
  EXPECT_EQ(jg.EntLine.size(), 2000u);
  EXPECT_EQ(jg.EntN, 2002);
  EXPECT_EQ(jg.EntNo.size(), 3000u);
  EXPECT_TRUE(jg.EntLine[1000].att == jg.EntLine[999].att);
  EXPECT_EQ(jg.EntLine[1000].att.IPNo, 77);
  EXPECT_EQ(jg.EntText[1000].st, jg.EntText[999].st);
  EXPECT_TRUE(jg.EntText[1000].att == jg.EntText[999].att);
  EXPECT_EQ(jg.EntLine[0].x2, 1);  // entries before the growth keep their values
  EXPECT_EQ(jg.EntLine[999].x2, 1000);
}

// Non-finite, extreme and huge arguments get the documented outcome.
TEST(AddToModelTest, BadArguments) {
  FakeModel m;
  TJGdata& jg = m.jg;
  jg.A_Col(INT_MAX, 0);
  jg.A_Ltp(INT_MIN, 0);
  jg.A_Wid(INT_MIN);
  jg.A_Mbs(INT_MAX);
  jg.A_SCol(INT_MIN);
  jg.A_SColRGB(INT_MAX, INT_MIN, -1);
  // INT_MIN has just its top bit set, so none of the accepted bits remain and 0 is stored.
  jg.A_Attr(INT_MIN);
  // The kind is out of range and the current kind is 1, so the text below is stored with kind 1.
  jg.A_Mjs(INT_MAX, kNaN, kInf, -kInf, INT_MIN, 0);
  jg.A_Line(kNaN, 0, kNaN, 0);  // NaN never coincides: stored
  jg.A_Circle(0, 0, kNaN);      // NaN is not at most 1e-10: stored
  jg.A_Circle(0, 0, -kInf);     // dropped
  // An infinite radius is not zero, and a NaN height ratio is not taken for zero either, so it is
  // stored and not replaced by 1.
  jg.A_Arc(kInf, 0, kInf, 0, 0, kNaN, 0);
  jg.A_Mark(0, 0, kNaN, 0, INT_MIN);
  jg.A_SolidO(0, 0, 10, 1, 0, 0, 1, kNaN);  // NaN is not at or above 10: stored
  // NaN directions do not count as zero, so the text is kept, with its number INT_MIN turned to 0
  // and its 131072 characters whole.
  jg.A_Text(INT_MIN, 0, 0, kNaN, kNaN, std::u16string(1 << 17, u'x'));
  jg.A_Dim(0, 0, kInf, 0, 0, 0, 1, 0, u"");
  // Eight adder calls less the circle with radius minus infinity.
  EXPECT_EQ(jg.EntN, 7);
  EXPECT_EQ(jg.EntLine[0].att.Col, INT_MAX);
  EXPECT_EQ(jg.EntLine[0].att.Wid, 0);
  EXPECT_EQ(jg.EntLine[0].att.Attr, 0);
  EXPECT_TRUE(std::isnan(jg.EntCirc[0].cr));
  EXPECT_TRUE(std::isnan(jg.EntArc[0].he));
  EXPECT_EQ(jg.EntMark[0].cod, -3);
  EXPECT_EQ(jg.EntSldO[0].Color, 0);
  EXPECT_EQ(jg.EntText[0].no, 0);
  EXPECT_EQ(jg.EntText[0].cc, 0);
  EXPECT_EQ(jg.EntText[0].cn, 1);  // CurMjs
  EXPECT_EQ(jg.EntText[0].st.size(), 1u << 17);
  // The measured length of a line with an infinite end point is written as this word.
  EXPECT_EQ(jg.EntDim[0].txt.st, u"INF");
}

}  // namespace
}  // namespace jwkeys
