#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "jwwgaibu/exchange_test_util.h"
#include "jwwgaibu/jwwgaibu.h"
#include "jwwgaibu/output_test_util.h"
#include "jwwgaibu/test_access.h"
#include "myfunc/myfunc.h"
#include "platform/fake/failing_platform.h"
#include "platform/fake/recording_platform.h"
#include "platform/system_platform.h"

namespace jwkeys {
namespace {

using A = TJGdataAccess;
using Lines = std::vector<std::u16string>;

struct CommandCase {
  const char* name;
  std::function<void(TJGdata&)> commands;  // run right after S_Init
  Lines expected;
};

// Each case starts from S_Init with CurCol 4, CurLtp 3, CurWid 35, CurFont
// "<F>" and WidF clear unless the case sets it.
const CommandCase kCommandCases[] = {
    {"ColourWritesOnceThenOnChange",
     [](TJGdata& d) {
       d.S_Col(1, 0);
       d.S_Col(1, 0);
       d.S_Col(2, 0);
     },
     {u"lc1", u"lc2"}},
    {"ColourConversion",
     [](TJGdata& d) {
       d.S_Col(12, 1);
       d.S_Col(0, 1);
       d.S_Col(0, 0);
       d.S_Col(9, 1);
       d.S_Col(25, 1);
     },
     {u"lc103", u"lc4", u"lc0", u"lc9", u"lc116"}},
    {"ConversionWrapsAtTheTopOfTheRange",
     [](TJGdata& d) {
       d.S_Col(2147483647, 1);
       d.S_Ltp(2147483647, 1);
     },
     {u"lc-2147483558", u"lt-2147483637"}},
    {"LayerGroupForcesTheNextLayer",
     [](TJGdata& d) {
       d.S_Lay(0);
       d.S_Lay(0);
       d.S_LGrp(2);
       d.S_Lay(0);
       d.S_LGrp(2);
       d.S_Lay(0);
     },
     {u"ly0", u"lg2", u"ly0"}},
    {"LayerHexadecimal",
     [](TJGdata& d) {
       d.S_LGrp(10);
       d.S_Lay(15);
       d.S_LGrp(16);
       d.S_Lay(-1);
     },
     {u"lgA", u"lyF", u"lg10", u"lyFFFFFFFF"}},
    {"LineTypeConversion",
     [](TJGdata& d) {
       d.S_Ltp(10, 1);
       d.S_Ltp(18, 1);
       d.S_Ltp(19, 1);
       d.S_Ltp(0, 1);
       d.S_Ltp(5, 1);
       d.S_Ltp(40, 0);
     },
     {u"lt11", u"lt19", u"lt31", u"lt3", u"lt5", u"lt40"}},
    {"WidthNeedsAWidthLineInTheFile", [](TJGdata& d) { d.S_Wid(5); }, {}},
    {"WidthMapping",
     [](TJGdata& d) {
       d.WidF = true;
       d.S_Wid(-1);
       d.S_Wid(30000);
       d.S_Wid(30001);
       d.S_Wid(-7);
     },
     {u"lw35", u"lw30000", u"lw0"}},
    {"MbsOutOfRangeIsZero",
     [](TJGdata& d) {
       d.S_Mbs(9);
       d.S_Mbs(-1);
       d.S_Mbs(8);
     },
     {u"cc0", u"cc8"}},
    {"FontEmptyOrAnglesMeanCurrent",
     [](TJGdata& d) {
       d.S_Font(u"<>");
       d.S_Font(u"");
       d.S_Font(u"<F>");
       d.S_Font(u"<G>");
     },
     {u"cn\"$<F>", u"cn\"$<G>"}},
    {"FontEmptyCurrentGivesBarePrefix",
     [](TJGdata& d) {
       d.CurFont.clear();
       d.S_Font(u"");
     },
     {u"cn\"$"}},
    {"TextKindZeroComparesSizesExactly",
     [](TJGdata& d) {
       d.S_Mjs(0, 2.5, 2.5, 0, 2, 0);
       d.S_Mjs(0, 2.5, 2.5, 0, 2, 0);
       d.S_Mjs(0, 2.5, 2.5, 1, 2, 0);
       d.S_Mjs(3, 9, 9, 9, 9, 0);
       d.S_Mjs(3, 1, 1, 1, 1, 0);
       d.S_Mjs(0, 2.5, 2.5, 1, 2, 0);
     },
     {u"cn0 2.5 2.5 0 2", u"cn0 2.5 2.5 1 2", u"cn3", u"cn0 2.5 2.5 1 2"}},
    {"TextKindColourConversion",
     [](TJGdata& d) { d.S_Mjs(0, 3, 4, 0.5, 12, 1); },
     {u"cn0 3 4 0.5 103"}},
    {"TextKindOutOfRangeTakesCurrentKindZero",
     [](TJGdata& d) {
       d.CurMjs = 0;
       d.CurMjsW = 7;
       d.CurMjsH = 8;
       d.CurMjsD = 1.5;
       d.CurMjsC = 6;
       d.S_Mjs(11, 1, 1, 1, 1, 0);
     },
     {u"cn0 7 8 1.5 6"}},
    {"TextKindOutOfRangeTakesCurrentKind",
     [](TJGdata& d) {
       d.CurMjs = 5;
       d.S_Mjs(-1, 1, 1, 1, 1, 0);
     },
     {u"cn5"}},
    {"PointColour",
     [](TJGdata& d) {
       d.S_PCol(1, 0);
       d.S_PCol(1, 0);
       d.S_PCol(10, 1);
     },
     {u"pn1", u"pn101"}},
    {"SolidColourAfterColourLine",
     [](TJGdata& d) {
       d.S_Col(1, 0);
       d.S_SColRGB(0, 0, 0);
       d.S_SCol(0);
       d.S_SCol(0);
       d.S_Col(1, 0);
     },
     {u"lc1", u"lc10 0", u"lc1"}},
    {"SolidColourRanges",
     [](TJGdata& d) {
       d.S_SColRGB(300, 255, -1);
       d.S_SCol(-5);
       d.S_SCol(0x1000000);
       d.S_SCol(0xFFFFFF);
     },
     {u"lc10 65280", u"lc10 0", u"lc10 16777215"}},
    {"SolidColourRgbLeavesColourAlone",
     [](TJGdata& d) {
       d.S_SColRGB(1, 2, 3);
       d.S_Col(1, 0);
       d.S_SColRGB(1, 2, 3);
     },
     {u"lc10 197121", u"lc1"}},
    {"AttributeFlags",
     [](TJGdata& d) {
       d.S_Attr(24);
       d.S_Attr(31);
       d.S_Attr(0);
       d.S_Attr(1);
       d.S_Attr(1);
       d.S_Attr(8 + 32);
       d.S_Attr(true, false, true, true, false);
       d.S_Attr(0, 2, 0, 1, 1);
     },
     {u"z5", u"z1", u"z2", u"z3", u"z5", u"z1", u"z1", u"z4", u"z1", u"z3", u"z4", u"z2", u"z5"}},
    {"CommentAndArea",
     [](TJGdata& d) {
       d.AreaX2 = 420;
       d.AreaY2 = 297.5;
       d.S_Comment(u"送信しました");
       d.S_Area();
       d.S_Area();
     },
     {u"h#送信しました", u"hn 0 0 420 297.5", u"hn 0 0 420 297.5"}},
};

class CommandTest : public testing::TestWithParam<CommandCase> {};

TEST_P(CommandTest, WritesTheExpectedLines) {
  SetDecimalSymbol(u'.');
  RecordingPlatform fake;
  TJGdata d(fake);
  d.CurCol = 4;
  d.CurLtp = 3;
  d.CurWid = 35;
  d.CurFont = u"<F>";
  d.S_Init();
  GetParam().commands(d);
  EXPECT_EQ(BufferLines<std::u16string>(d), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(AttributeCommands, CommandTest, testing::ValuesIn(kCommandCases),
                         [](const testing::TestParamInfo<CommandCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(AttributeCommandTest, InitResetsAttributesButKeepsBufferAndEntityState) {
  RecordingPlatform fake;
  TJGdata d(fake);
  d.SendMem(u"keep");
  d.S_Col(5, 0);
  d.S_Font(u"<X>");
  d.S_SCol(77);
  A::IPNo(d) = 3;
  A::Attr(d) = 2;
  A::CrvNo(d) = 4;
  A::CrvFl(d) = true;
  A::DimFl(d) = true;
  d.S_Init();
  EXPECT_TRUE(A::AllFlagsSet(d));
  EXPECT_EQ(A::Col(d), 1);
  EXPECT_EQ(A::SlCol(d), 0);
  EXPECT_EQ(A::Font(d), kDefaultFont);
  EXPECT_EQ(A::IPNo(d), 3);
  EXPECT_EQ(A::Attr(d), 2);
  EXPECT_EQ(A::CrvNo(d), 4);
  EXPECT_TRUE(A::CrvFl(d));
  EXPECT_TRUE(A::DimFl(d));
  EXPECT_EQ(d.t_MemN, 4);
  EXPECT_EQ(d.t_Mem[0], u"keep");
}

}  // namespace
}  // namespace jwkeys
