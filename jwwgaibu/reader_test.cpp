#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "jwwgaibu/exchange_test_util.h"
#include "jwwgaibu/jwwgaibu.h"
#include "jwwgaibu/test_access.h"
#include "myfunc/myfunc.h"
#include "platform/fake/failing_platform.h"
#include "platform/fake/recording_platform.h"
#include "platform/system_platform.h"

namespace jwkeys {
namespace {

using A = TJGdataAccess;

void ReadLines(TJGdata& d, const std::vector<std::u16string>& lines) {
  for (const std::u16string& line : lines) A::ReadTempLine(d, line);
}

struct LineCase {
  const char* name;
  std::vector<std::u16string> lines;
  std::function<void(TJGdata&)> check;
};

// Settings, names and the splitting rules.
const LineCase kSettingCases[] = {
    {"FileNameWithBlanks",
     {u"file=C:\\jw w\\a \"b\" c.jww"},
     [](TJGdata& d) { EXPECT_EQ(d.ZumenFile, u"C:\\jw w\\a \"b\" c.jww"); }},
    {"FileNameAfterLeadingBlank",
     {u"  file=x.jww"},
     [](TJGdata& d) { EXPECT_EQ(d.ZumenFile, u"x.jww"); }},
    {"FileNameInsideTheCodeCutsFiveCharacters",
     {u"abfile=x.jww"},
     [](TJGdata& d) { EXPECT_EQ(d.ZumenFile, u"e=x.jww"); }},
    {"Scales",
     {u"hk 12.5", u"hzs 594 420", u"hs 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16",
      u"hs 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9", u"hn -1 -2 3 4"},
     [](TJGdata& d) {
       EXPECT_EQ(d.Jikukaku, 12.5);
       EXPECT_EQ(d.ZumenXsize, 594.0);
       EXPECT_EQ(d.ZumenYsize, 420.0);
       EXPECT_EQ(d.LGrpScale[0], 1.0);
       EXPECT_EQ(d.LGrpScale[15], 16.0);
       EXPECT_EQ(d.AreaX1, -1.0);
       EXPECT_EQ(d.AreaY2, 4.0);
       EXPECT_EQ(d.EntN, 0);
     }},
    {"TextKinds",
     {u"hcw 1 2 3 4 5 6 7 8 9 10", u"hch 1 1 1 1 1 1 1 1 1 7.5", u"hcd 0 0 0 0 0 0 0 0 0 0.5",
      u"hcc 1 2 3 4 5 6 7 8 9 x", u"hcw 9 9 9"},
     [](TJGdata& d) {
       EXPECT_EQ(d.Mojisyu[1].mw, 1.0);
       EXPECT_EQ(d.Mojisyu[10].mw, 10.0);
       EXPECT_EQ(d.Mojisyu[10].mh, 7.5);
       EXPECT_EQ(d.Mojisyu[10].md, 0.5);
       EXPECT_EQ(d.Mojisyu[9].mc, 9);
       EXPECT_EQ(d.Mojisyu[10].mc, 0);  // not a number
     }},
    {"RgbAndPaperUnits",
     {u"bz", u"hrgb 1 2 3 4 5 6 7 -8"},
     [](TJGdata& d) {
       EXPECT_TRUE(d.Zusun);
       EXPECT_EQ(d.RGB[1], 1);
       EXPECT_EQ(d.RGB[8], -8);
     }},
    {"Names",
     {u"lg2", u"lgnName  with   blanks", u"ly3", u"lyn 壁\u3000芯", u"lyF", u"lyn"},
     [](TJGdata& d) {
       EXPECT_EQ(d.LGrpName[2], u"Name with blanks");
       EXPECT_EQ(d.LayName[16 * 2 + 3], u" 壁\u3000芯");
       EXPECT_EQ(d.LayName[16 * 2 + 15], u"");
     }},
    {"EmptyAndBlankLinesChangeNothing",
     {u"", u"   \t ", u"\"", u"hq", u"unknown 1 2"},
     [](TJGdata& d) {
       EXPECT_EQ(d.EntN, 0);
       EXPECT_TRUE(A::AllFlagsSet(d));
     }},
    {"QuoteAndEqualsStopSplitting",
     {u"BL 1 2 \"a  b \"c\"", u"BL 1 2 x=1 2", u"BL 1\t2\t名前\u3000ｶﾅ x", u"BL 1 2 ab\"c  d"},
     [](TJGdata& d) {
       ASSERT_EQ(d.EntBlkN, 4);
       EXPECT_EQ(d.EntBlk[3].nam, u"abc  d");
       EXPECT_EQ(d.EntBlk[0].nam, u"a  b \"c\"");
       EXPECT_EQ(d.EntBlk[1].nam, u"x=1 2");
       EXPECT_EQ(d.EntBlk[2].nam, u"名前\u3000ｶﾅ");
       EXPECT_EQ(d.EntBlk[2].py, 2.0);
     }},
    {"LongLinesKeepTheirFirst400Fields",
     {[] {
       std::u16string s = u"hrgb";
       for (int k = 1; k <= 500; ++k) {
         s += u' ';
         s += IntToText(k);
       }
       s += u" \"quoted text";
       return s;
     }()},
     [](TJGdata& d) {
       EXPECT_EQ(d.RGB[1], 1);
       EXPECT_EQ(d.RGB[356], 356);
     }},
    // A layer name joins every field it has, so it shows where the line was
    // cut: field 399 (the 400th) is kept, field 400 and the quoted rest are not.
    {"LayerNameOfALongLineEndsWithThe400thField",
     {[] {
       std::u16string s = u"lyn";
       for (int k = 0; k <= 450; ++k) {
         if (k > 0) s += u' ';
         s += u'f' + IntToText(k);
       }
       return s + u" \"quoted text";
     }()},
     [](TJGdata& d) {
       const std::u16string& name = d.LayName[0];
       EXPECT_EQ(name.substr(0, 6), u"f0 f1 ");
       EXPECT_EQ(name.substr(name.size() - 9), u"f398 f399") << ToUtf8(name);
       EXPECT_EQ(std::count(name.begin(), name.end(), u' '), 399);
     }},
};

// Attribute lines, polylines, dimensions and indicated points.
const LineCase kAttributeCases[] = {
    {"LayerGroupHexDigit",
     {u"lgA 11", u"lyF 2", u"lgG"},
     [](TJGdata& d) {
       EXPECT_EQ(d.CurLGrp, 10);
       EXPECT_EQ(d.LGrpStat[10], 11);
       EXPECT_EQ(d.CurLay, 15);
       EXPECT_EQ(d.LayStat[16 * 10 + 15], 2);
       EXPECT_EQ(A::LGrp(d), 0);
       EXPECT_FALSE(A::FlgLGrp(d));
     }},
    {"FirstColourIsCurrent",
     {u"lc3", u"lc5", u"lc10 255", u"lt2", u"lt4", u"lw25", u"lw30"},
     [](TJGdata& d) {
       EXPECT_EQ(d.CurCol, 3);
       EXPECT_EQ(A::Col(d), 10);
       EXPECT_EQ(A::SlCol(d), 255);
       EXPECT_EQ(d.CurLtp, 2);
       EXPECT_EQ(A::Ltp(d), 4);
       EXPECT_EQ(d.CurWid, 25);
       EXPECT_EQ(A::Wid(d), 30);
       EXPECT_TRUE(d.WidF);
     }},
    {"FontsAndTextKinds",
     {u"cn\"$ＭＳ 明朝", u"cn$<Other>", u"cn0 2.5 3 0.5 4", u"cn3 9 9 9 9", u"cc9", u"cc5x",
      u"pn7"},
     [](TJGdata& d) {
       EXPECT_EQ(d.CurFont, u"ＭＳ 明朝");
       EXPECT_EQ(A::Font(d), u"<Other>");
       EXPECT_EQ(d.CurMjs, 0);
       EXPECT_EQ(d.CurMjsW, 2.5);
       EXPECT_EQ(d.CurMjsC, 4);
       EXPECT_EQ(A::Mjs(d), 3);
       EXPECT_EQ(A::MjsW(d), 2.5);  // kind 3 leaves the kind-0 sizes
       EXPECT_EQ(A::Mbs(d), 5);
       EXPECT_EQ(A::PtCol(d), 7);
     }},
    {"AttributeFlagsLastOneEntity",
     {u"z1", u"z1", u"z5", u"0 0 1 1", u"0 0 2 2"},
     [](TJGdata& d) {
       ASSERT_EQ(d.EntLineN, 2);
       EXPECT_EQ(d.EntLine[0].att.Attr, 17);
       EXPECT_EQ(d.EntLine[1].att.Attr, 0);
     }},
    {"Polylines",
     {u"pl", u"0 0 1 0", u"1 0 1 1", u"z2", u"1 1 0 1", u"#", u"0 1 0 0", u"pl", u"5 5 6 6", u"lc2",
      u"6 6 7 7"},
     [](TJGdata& d) {
       ASSERT_EQ(d.EntLineN, 6);
       // A fresh model has given out no polyline number: "pl" gives 1, then 2.
       EXPECT_EQ(d.EntLine[0].CrvNo, 1);
       EXPECT_EQ(d.EntLine[1].CrvNo, 1);
       EXPECT_EQ(d.EntLine[2].CrvNo, 1);
       EXPECT_EQ(d.EntLine[3].CrvNo, 0);
       EXPECT_EQ(d.EntLine[4].CrvNo, 2);
       EXPECT_EQ(d.EntLine[5].CrvNo, 0);
     }},
    {"Dimension",
     {u"lc4", u"msg", u"1 2 3 4", u"0 0 100 0", u"cs 50 5 1 0 \"100", u"msg", u"ch 1 1 1 0 x"},
     [](TJGdata& d) {
       EXPECT_EQ(d.EntLineN, 0);
       ASSERT_EQ(d.EntDimN, 1);
       ASSERT_EQ(d.EntTextN, 1);
       EXPECT_FALSE(A::DimFl(d));
       const TJwwEntDim& dim = d.EntDim[0];
       EXPECT_EQ(dim.lin.x2, 100.0);
       EXPECT_EQ(dim.lin.att.Col, 4);
       EXPECT_EQ(dim.txt.st, u"100");
       EXPECT_EQ(dim.txt.no, 2);
       EXPECT_EQ(dim.txt.att.Col, 2);  // the colour of text kind 1
       EXPECT_EQ(d.EntNo[0].yn, kEntDim);
       EXPECT_EQ(d.EntNo[1].yn, kEntText);
     }},
    {"DimensionWithoutItsLine",
     {u"msg", u"cs 50 5 1 0 \"7"},
     [](TJGdata& d) {
       ASSERT_EQ(d.EntDimN, 1);
       EXPECT_EQ(d.EntDim[0].lin.x2, 1.0);  // the initial pending line
       EXPECT_EQ(d.EntDim[0].lin.att.Col, 1);
     }},
    {"IndicatedPoints",
     {u"hp5ci 10 20", u"hp0 1 1", u"hp100 1 1", u"hp7- 3 4", u"hp8ch- 1 2", u"hp9 5", u"hp9 6 7",
      u"hp9 8 9"},
     [](TJGdata& d) {
       EXPECT_TRUE(d.IPoints[5].flg);
       EXPECT_EQ(d.IPoints[5].sta, 3);
       EXPECT_EQ(d.IPoints[5].y, 20.0);
       EXPECT_EQ(d.IPoints[7].sta, 1);
       EXPECT_EQ(d.IPoints[8].sta, 4);
       EXPECT_EQ(d.IPoints[9].x, 8.0);
       EXPECT_EQ(d.IPoints[9].sta, 0);
       EXPECT_FALSE(d.IPoints[0].flg);
       EXPECT_EQ(d.IPointN, 5);
     }},
    {"IndicatedPointForTheNextEntity",
     {u"hhp12ln", u"ci 0 0 5", u"ci 0 0 6", u"hhp3-", u"0 0 1 1"},
     [](TJGdata& d) {
       EXPECT_EQ(d.EntCirc[0].att.IPNo, 12);
       EXPECT_EQ(d.EntCirc[1].att.IPNo, 0);
       EXPECT_EQ(d.EntLine[0].att.IPNo, 0);  // "-" is no mark here
     }},
};

// Entities, with the field counts that select them.
const LineCase kEntityCases[] = {
    {"LinesOfFourNumbers",
     {u"1 2 3 4", u" \t1.5\t-2.25  3 .5", u"5. -0 -.5 123456789012345",
      u"1234567890123456 0.000000000000001 3 4", u"1 2 3 4 ", u"+1 2 3 4", u"1e3 2 3 4",
      u"1.2.3 2 3 4", u"- 2 3 4", u"1 2 3\"4", u"1 2 3 4 5", u"1 2 3",
      u"-1234567.8901234 12345678.9012345 -0.000123456789012 99999999999999.9"},
     [](TJGdata& d) {
       const std::vector<std::array<double, 4>> lines = {
           {1, 2, 3, 4},
           {1.5, -2.25, 3, 0.5},
           {5, -0.0, -0.5, 123456789012345},
           {1234567890123456, 1e-15, 3, 4},
           {1, 2, 3, 4},
           {1000, 2, 3, 4},
           {0, 2, 3, 4},
           {0, 2, 3, 4},
           {-1234567.8901234, 12345678.9012345, -0.000123456789012, 99999999999999.9}};
       ASSERT_EQ(d.EntLineN, static_cast<Integer>(lines.size()));
       for (std::size_t i = 0; i < lines.size(); ++i) {
         const TJwwEntLine& l = d.EntLine[i];
         EXPECT_EQ((std::array<double, 4>{l.x1, l.y1, l.x2, l.y2}), lines[i]) << i;
       }
       EXPECT_TRUE(std::signbit(d.EntLine[2].y1));
     }},
    {"CirclesAndArcs",
     {u"ci 1 2 3", u"ci 1 2 3 ", u"ci 1 2 3 4", u"ci 1 2 3 4 5", u"ci 1 2 3 4 5 6",
      u"ci 1 2 3 4 5 6 7 8"},
     [](TJGdata& d) {
       ASSERT_EQ(d.EntCircN, 1);
       EXPECT_EQ(d.EntCirc[0].cr, 3.0);
       ASSERT_EQ(d.EntArcN, 1);
       EXPECT_EQ(d.EntArc[0].ka, 7.0);
       EXPECT_EQ(d.EntN, 2);
     }},
    {"PointsMarksAndTheFourFieldRule",
     {u"pn3", u"pt 1 2", u"pt 1 2 3 4 5", u"pt 1 2 3"},
     [](TJGdata& d) {
       ASSERT_EQ(d.EntPntN, 1);
       EXPECT_EQ(d.EntPnt[0].att.Col, 3);
       ASSERT_EQ(d.EntMarkN, 1);
       EXPECT_EQ(d.EntMark[0].ang, 4.0);
       EXPECT_EQ(d.EntMark[0].cod, 5);
       ASSERT_EQ(d.EntLineN, 1);
       EXPECT_EQ(d.EntLine[0].x1, 0.0);
       EXPECT_EQ(d.EntLine[0].y1, 1.0);
       EXPECT_EQ(d.EntLine[0].y2, 3.0);
     }},
    {"Texts",
     {u"lc6", u"ch 1 2 3 4 \"two  blanks", u"cv 1 2 3 4 two  words", u"cn0 5 6 0.5 8", u"cc4",
      u"c2 0 0 1 0 \"x"},
     [](TJGdata& d) {
       ASSERT_EQ(d.EntTextN, 3);
       const TJwwEntText& t = d.EntText[0];
       EXPECT_EQ(t.st, u"two  blanks");
       EXPECT_EQ(t.no, 0);
       EXPECT_EQ(t.cn, 1);
       EXPECT_EQ(t.mw, 3.0);
       EXPECT_EQ(t.att.Col, 2);
       EXPECT_EQ(t.y2, 4.0);
       EXPECT_EQ(t.fo, kDefaultFont);
       EXPECT_EQ(d.EntText[1].st, u"two");
       EXPECT_EQ(d.EntText[1].no, 1);
       const TJwwEntText& k0 = d.EntText[2];
       EXPECT_EQ(k0.no, 9);
       EXPECT_EQ(k0.cn, 0);
       EXPECT_EQ(k0.mw, 5.0);
       EXPECT_EQ(k0.md, 0.5);
       EXPECT_EQ(k0.att.Col, 8);
       EXPECT_EQ(k0.cc, 4);
     }},
    {"BlocksAndRoundSolids",
     {u"lc10 65280", u"BL 1 2 名前", u"BL 1 2", u"sc 1 2 3 4 5 6 7 100", u"se 1 2 3 4 5 6 7 0",
      u"so 1 2 3 4 5 6 7 1.5", u"sg 1 2 3 4 5 6 7 2.5", u"sg 1 2 3 4 5 6 7"},
     [](TJGdata& d) {
       ASSERT_EQ(d.EntBlkN, 1);
       EXPECT_EQ(d.EntBlk[0].nam, u"名前");
       ASSERT_EQ(d.EntSldCN, 1);
       EXPECT_EQ(d.EntSldC[0].fl, 100);
       EXPECT_EQ(d.EntSldC[0].Color, 65280);
       EXPECT_EQ(d.EntSldC[0].att.Col, 10);
       ASSERT_EQ(d.EntSldEN, 1);
       EXPECT_EQ(d.EntSldE[0].da, 7.0);
       ASSERT_EQ(d.EntSldON, 1);
       EXPECT_EQ(d.EntSldO[0].ri, 1.5);
       ASSERT_EQ(d.EntSldGN, 1);
       EXPECT_EQ(d.EntSldG[0].ri, 2.5);
       EXPECT_EQ(d.EntN, 5);
       EXPECT_EQ(d.EntNo[4].yn, kEntSolidG);
     }},
};

class ReadLineTest : public testing::TestWithParam<LineCase> {};

// Each case is read line by line as text, and from a UTF-8 file, where lines
// of ASCII are split as bytes and lines of numbers are read straight from
// them; and from a file of over 1 MiB, which is read ahead on a second
// thread (blank lines first, so that the case's lines come in a later
// piece).
TEST_P(ReadLineTest, Reads) {
  {
    SCOPED_TRACE("line by line");
    RecordingPlatform fake;
    TJGdata d(fake);
    ReadLines(d, GetParam().lines);
    GetParam().check(d);
  }
  for (const bool large : {false, true}) {
    SCOPED_TRACE(large ? "from a large file" : "from a file");
    RecordingPlatform fake;
    std::string bytes = "\xEF\xBB\xBF";
    if (large) {
      for (int i = 0; i < 1100; ++i) bytes += std::string(1000, ' ') + "\r\n";
    }
    for (const std::u16string& line : GetParam().lines) bytes += ToUtf8(line) + "\r\n";
    fake.files[u"a.txt"] = bytes;
    TJGdata d(fake);
    ASSERT_TRUE(d.OpenTempFile(u"a.txt"));
    GetParam().check(d);
  }
}

std::string CaseName(const testing::TestParamInfo<LineCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Settings, ReadLineTest, testing::ValuesIn(kSettingCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Attributes, ReadLineTest, testing::ValuesIn(kAttributeCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Entities, ReadLineTest, testing::ValuesIn(kEntityCases), CaseName);

TEST(ReaderTest, EntityOrderAndStateAfterStoring) {
  RecordingPlatform fake;
  TJGdata d(fake);
  ReadLines(d, {u"lg1", u"ly2", u"lc3", u"lt4", u"lw5", u"0 0 1 1", u"ci 0 0 1", u"pt 1 1",
                u"0 0 2 2", u"msg", u"0 0 3 3", u"pl", u"ci 0 0 2", u"0 0 4 4"});
  const std::vector<Integer> kinds = {kEntLine, kEntCircle, kEntPoint,
                                      kEntLine, kEntCircle, kEntLine};
  const std::vector<Integer> indexes = {0, 0, 0, 1, 1, 2};
  ASSERT_EQ(d.EntN, 6);
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    EXPECT_EQ(d.EntNo[i].yn, kinds[i]) << i;
    EXPECT_EQ(d.EntNo[i].no, indexes[i]) << i;
  }
  const TJwwEntAttr& att = d.EntCirc[1].att;
  EXPECT_EQ(att.LGrp, 1);
  EXPECT_EQ(att.Lay, 2);
  EXPECT_EQ(att.Col, 3);
  EXPECT_EQ(att.Ltp, 4);
  EXPECT_EQ(att.Wid, 5);
  EXPECT_EQ(d.EntLine[2].CrvNo, 0);  // the circle closed the polyline
  EXPECT_EQ(d.EntSunLine.x2, 3.0);
  EXPECT_EQ(d.EntLine.size(), 1000u);
}

// Storage is sized from a first look at the file; lines that store nothing
// must not make it grow. Lines of three fields, long or with quotes and "=",
// count as nothing; lines whose fourth field starts anywhere count.
TEST(ReaderTest, StorageIsReservedForTheLinesThatStore) {
  RecordingPlatform fake;
  std::string bytes;
  for (int i = 0; i < 5000; ++i) {
    bytes +=
        "1234567\r\nch x\r\nmsg\r\nci 1\r\n1 2\t\t      3\r\n"
        "123456789 123456789\t123456789\r\n1 2 3\"4 5\r\n1 2 3=4 5\r\n";
  }
  fake.files[u"a.txt"] = bytes;
  TJGdata d(fake);
  d.OpenTempFile(u"a.txt");
  EXPECT_EQ(d.EntN, 0);
  EXPECT_EQ(d.EntNo.capacity(), 0u);
  EXPECT_EQ(d.EntLine.capacity(), 0u);
  EXPECT_EQ(d.EntText.capacity(), 0u);
  EXPECT_EQ(d.EntDim.capacity(), 0u);

  bytes.clear();
  for (int i = 0; i < 1000; ++i) {
    bytes +=
        "1 2 3 4\r\n1234567 12345678 1 12345678901\r\n1\t\t2       3 \"4\r\n"
        "1.5 2.5 3.5 = 4\r\n  12345678 12345678\t12345678   1\r\n";
  }
  fake.files[u"a.txt"] = bytes;
  TJGdata e(fake);
  e.OpenTempFile(u"a.txt");
  EXPECT_EQ(e.EntN, 5000);
  EXPECT_EQ(e.EntLine.capacity(), 5000u);

  // Every other kind a line names is sized too; lines of a field count
  // that stores nothing count for none.
  bytes.clear();
  for (int i = 0; i < 1500; ++i) {
    bytes +=
        "ci 1 2 3\r\nci 1 2 3 4 5 6 7\r\nci 1 2 3 4 5\r\npt 1 2\r\npt 1 2 3 4 5\r\n"
        "pt 1 2 3 4\r\nBL 1 2 n\r\nsc 1 2 3 4 5 6 7 8\r\nse 1 2 3 4 5 6 7 8\r\n"
        "so 1 2 3 4 5 6 7 8\r\nsg 1 2 3 4 5 6 7 8\r\nsg 1 2 3 4 5 6 7\r\n";
  }
  fake.files[u"a.txt"] = bytes;
  TJGdata k(fake);
  k.OpenTempFile(u"a.txt");
  EXPECT_EQ(k.EntN, 13500);
  EXPECT_EQ(k.EntNo.capacity(), 14000u);
  for (std::size_t capacity : {k.EntCirc.capacity(), k.EntArc.capacity(), k.EntPnt.capacity(),
                               k.EntMark.capacity(), k.EntBlk.capacity(), k.EntSldC.capacity(),
                               k.EntSldE.capacity(), k.EntSldO.capacity(), k.EntSldG.capacity()}) {
    EXPECT_EQ(capacity, 2000u);
  }
}

// The writer's S_LGrp and S_Lay store any number in the state the reader's
// name and state lines index with; a file read afterwards must not reach
// outside the layer tables.
TEST(ReaderTest, LayerLinesAfterOutOfRangeCommandsAreDropped) {
  RecordingPlatform fake;
  TJGdata d(fake);
  d.S_LGrp(20);
  d.S_Lay(-3);
  ReadLines(d, {u"lgn group", u"lyn layer", u"ly2 11", u"lyn layer 2"});
  d.S_LGrp(-1);
  ReadLines(d, {u"lgn group", u"lyn layer", u"ly2 11"});
  for (const std::u16string& name : d.LGrpName) EXPECT_TRUE(name.empty());
  for (const std::u16string& name : d.LayName) EXPECT_TRUE(name.empty());
  for (Integer state : d.LayStat) EXPECT_EQ(state, 0);
  ReadLines(d, {u"lg1", u"lgn group"});
  EXPECT_EQ(d.LGrpName[1], u" group");
}

struct SolidCase {
  const char* line;
  Integer kind;                 // 0: nothing stored
  std::vector<double> corners;  // x1, y1, x2, y2, ...
};

// P1 = (0, 0), P2 = (1, 0), P3 = (1, 1), P4 = (0, 1) unless a case repeats
// a point; 1e-13 apart counts as the same point, 1e-11 apart does not.
const SolidCase kSolidCases[] = {
    {"sl 0 0 1 0", kEntSolid2, {0, 0, 1, 0}},
    {"sl 0 0 1e-13 0 1 1", kEntSolid2, {0, 0, 1, 1}},
    {"sl 0 0 1 0 1 -1e-13", kEntSolid2, {0, 0, 1, 0}},
    {"sl 0 0 1 0 0 0", kEntSolid3, {0, 0, 1, 0, 0, 0}},  // P1 and P3 are not compared
    {"sl 0 0 1e-11 0 1 1", kEntSolid3, {0, 0, 1e-11, 0, 1, 1}},
    {"sl 0 0 0 0 0 0 1 1", kEntSolid2, {0, 0, 1, 1}},
    {"sl 0 0 1 0 1 0 1 0", kEntSolid2, {0, 0, 1, 0}},
    {"sl 0 0 0 0 1 1 1 1", kEntSolid2, {0, 0, 1, 1}},
    {"sl 0 0 1 0 1 1 1 0", kEntSolid3, {0, 0, 1, 0, 1, 1}},
    {"sl 0 0 0 0 1 1 0 0", kEntSolid3, {0, 0, 0, 0, 1, 1}},  // rule 4 before 6
    {"sl 0 0 1 0 0 0 0 1", kEntSolid3, {0, 0, 1, 0, 0, 1}},
    {"sl 0 0 0 0 1 1 0 1", kEntSolid3, {0, 0, 1, 1, 0, 1}},
    {"sl 0 0 1 0 1 1 0 1", kEntSolid4, {0, 0, 1, 0, 1, 1, 0, 1}},
    {"sl 0 0 1 0 1 1 0 1 9 9", kEntSolid4, {0, 0, 1, 0, 1, 1, 0, 1}},
    {"sl 0 0 1 0 1", 0, {}},
    {"sl 0 0 1 0 1 1 0", 0, {}},
    {"sl 0 0", 0, {}},
};

std::vector<double> Corners(const TJGdata& d, Integer kind) {
  switch (kind) {
    case kEntSolid2: {
      const TJwwEntSld2& s = d.EntSld2[0];
      return {s.x1, s.y1, s.x2, s.y2};
    }
    case kEntSolid3: {
      const TJwwEntSld3& s = d.EntSld3[0];
      return {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3};
    }
    default: {
      const TJwwEntSld4& s = d.EntSld4[0];
      return {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4};
    }
  }
}

TEST(ReaderTest, SolidsFromCornerPoints) {
  for (const SolidCase& c : kSolidCases) {
    RecordingPlatform fake;
    TJGdata d(fake);
    ReadLines(d, {u"lc10 255", FromUtf8(c.line)});
    if (c.kind == 0) {
      EXPECT_EQ(d.EntN, 0) << c.line;
      continue;
    }
    ASSERT_EQ(d.EntN, 1) << c.line;
    EXPECT_EQ(d.EntNo[0].yn, c.kind) << c.line;
    EXPECT_EQ(Corners(d, c.kind), c.corners) << c.line;
    const Integer color = c.kind == kEntSolid2   ? d.EntSld2[0].Color
                          : c.kind == kEntSolid3 ? d.EntSld3[0].Color
                                                 : d.EntSld4[0].Color;
    EXPECT_EQ(color, 255) << c.line;
  }
}

// The fixtures hold one drawing in four encodings (make_fixtures.py).
void ExpectFixtureDrawing(const TJGdata& d) {
  EXPECT_EQ(d.ZumenFile, u"C:\\jww\\図面 サンプル.jww");
  EXPECT_EQ(d.ZumenXsize, 420.0);
  EXPECT_EQ(d.LGrpName[2], u"平面図");
  EXPECT_EQ(d.LayName[16 * 2 + 3], u"壁\u3000芯");
  EXPECT_EQ(d.LayStat[16 * 2 + 3], 1);
  EXPECT_EQ(d.CurFont, u"ＭＳ 明朝");
  EXPECT_EQ(d.CurCol, 3);
  ASSERT_EQ(d.EntN, 4);
  ASSERT_EQ(d.EntTextN, 1);
  EXPECT_EQ(d.EntText[0].st, u"寸法  テキスト ｶﾀｶﾅ");
  EXPECT_EQ(d.EntText[0].fo, u"ＭＳ 明朝");
  EXPECT_EQ(d.EntCircN, 1);
  ASSERT_EQ(d.EntDimN, 1);
  EXPECT_EQ(d.EntDim[0].txt.st, u"100");
}

TEST(ReaderTest, ReadsTheFixtureInEveryEncoding) {
  struct Fixture {
    const char* file;
    bool utf8;
    bool needs_shift_jis;
  };
  for (const Fixture& f :
       {Fixture{"drawing_utf8bom.txt", true, false}, Fixture{"drawing_utf16le.txt", false, false},
        Fixture{"drawing_utf16be.txt", false, false}, Fixture{"drawing_sjis.txt", false, true}}) {
    if (f.needs_shift_jis && !AnsiIsShiftJis()) continue;
    SCOPED_TRACE(f.file);
    auto system = MakeSystemPlatform();
    RecordingPlatform fake(system.get());
    const std::u16string path = u"C:\\jw\\JWC_TEMP.TXT";
    fake.files[path] = TestDataBytes(std::string("exchange/") + f.file);
    ASSERT_FALSE(fake.files[path].empty());
    TJGdata d(fake);
    d.MojiCode = !f.utf8;
    EXPECT_TRUE(d.OpenTempFile(path));
    EXPECT_EQ(d.MojiCode, f.utf8);
    ExpectFixtureDrawing(d);
  }
}

TEST(ReaderTest, MissingOrUnreadableFileLeavesTheModel) {
  RecordingPlatform fake;
  fake.files[u"a.txt"] =
      "\xEF\xBB\xBF"
      "ci 0 0 1\r\n";
  FailingPlatform failing(fake);
  failing.FailReads(u"a.txt");
  TJGdata d(failing);
  d.ZumenFile = u"kept";
  d.MojiCode = true;
  EXPECT_FALSE(d.OpenTempFile(u"missing.txt"));
  EXPECT_FALSE(d.MojiCode);
  d.MojiCode = true;
  EXPECT_FALSE(d.OpenTempFile(u""));
  EXPECT_FALSE(d.MojiCode);
  EXPECT_FALSE(d.OpenTempFile(u"a.txt"));
  EXPECT_FALSE(d.MojiCode);
  EXPECT_EQ(d.EntN, 0);
  EXPECT_EQ(d.ZumenFile, u"kept");
  failing.Reset();
  EXPECT_TRUE(d.OpenTempFile(u"a.txt"));
  EXPECT_TRUE(d.MojiCode);
  EXPECT_EQ(d.EntCircN, 1);
}

// The file is read twice, a first look and the reading proper: a file gone
// unreadable in between is reported.
TEST(ReaderTest, AFileThatFailsWhileReadIsReported) {
  RecordingPlatform fake;
  FailingPlatform failing(fake);
  fake.files[u"a.txt"] = "ci 0 0 1\r\nci 0 0 2\r\n";
  failing.FailReadsPartWay(FailingPlatform::kWholeFile, u"a.txt", /*succeed_first=*/1);
  TJGdata d(failing);
  EXPECT_FALSE(d.OpenTempFile(u"a.txt"));
  EXPECT_EQ(failing.opens_for_reading, 2);
  EXPECT_EQ(failing.partial_reads, 1);
}

TEST(ReaderTest, OpeningAddsToTheModelAndKeepsTheBlockLengths) {
  RecordingPlatform fake;
  std::string bytes;
  for (int i = 0; i < 1001; ++i) bytes += "0 0 1 1\r\n";
  bytes += "ch 0 0 1 0 \"x\r\nmsg\r\n0 0 5 0\r\ncs 0 0 1 0 \"5\r\n";
  fake.files[u"a.txt"] = bytes;
  TJGdata d(fake);
  d.OpenTempFile(u"a.txt");
  EXPECT_EQ(d.EntLineN, 1001);
  EXPECT_EQ(d.EntLine.size(), 2000u);
  EXPECT_EQ(d.EntNo.size(), 2000u);
  EXPECT_EQ(d.EntText.size(), 1000u);
  EXPECT_EQ(d.EntDim.size(), 1000u);
  d.OpenTempFile(u"a.txt");
  EXPECT_EQ(d.EntLineN, 2002);
  EXPECT_EQ(d.EntLine.size(), 3000u);
  EXPECT_EQ(d.EntN, 2006);
  EXPECT_EQ(d.EntNo[2005].yn, kEntDim);
  EXPECT_EQ(d.EntNo[2005].no, 1);
}

// What the message-sending run does with a Shift_JIS file: read it, reset
// the attribute state, write a comment and lines built from the model, and
// save. Japanese names and texts come back unchanged.
TEST(ReaderTest, ShiftJisDrawingSurvivesReadAndWrite) {
  if (!AnsiIsShiftJis()) GTEST_SKIP() << "ANSI code page is not 932 here";
  auto system = MakeSystemPlatform();
  RecordingPlatform fake(system.get());
  const std::u16string path = u"C:\\jw\\JWC_TEMP.TXT";
  fake.files[path] = TestDataBytes("exchange/drawing_sjis.txt");
  TJGdata d(fake);
  ASSERT_TRUE(d.OpenTempFile(path));
  ASSERT_FALSE(d.MojiCode);
  d.S_Init();
  d.S_Comment(u"メッセージを送信しました");
  d.S_LGrp(2);
  d.SendMem(u"lgn" + d.LGrpName[2]);
  d.S_Lay(3);
  d.SendMem(u"lyn" + d.LayName[16 * 2 + 3]);
  d.S_Font(d.CurFont);
  d.SendMem(u"ch 10 20 1 0 \"" + d.EntText[0].st);
  ASSERT_TRUE(d.SaveTempFile(path));

  TJGdata back(fake);
  ASSERT_TRUE(back.OpenTempFile(path));
  EXPECT_EQ(back.LGrpName[2], u"平面図");
  EXPECT_EQ(back.LayName[16 * 2 + 3], u"壁\u3000芯");
  EXPECT_EQ(back.CurFont, u"ＭＳ 明朝");
  ASSERT_EQ(back.EntTextN, 1);
  EXPECT_EQ(back.EntText[0].st, u"寸法  テキスト ｶﾀｶﾅ");
  EXPECT_EQ(fake.files[path].substr(0, 2), "h#");
}

}  // namespace
}  // namespace jwkeys
