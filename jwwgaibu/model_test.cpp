#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "jwwgaibu/jwwgaibu.h"
#include "jwwgaibu/output_test_util.h"
#include "jwwgaibu/test_access.h"
#include "platform/fake/recording_platform.h"

namespace jwkeys {
namespace {

using A = TJGdataAccess;

TEST(ModelTest, NewObjectHoldsTheInitialValues) {
  RecordingPlatform fake;
  TJGdata d(fake);
  EXPECT_EQ(d.EntN, 0);
  EXPECT_TRUE(d.EntNo.empty());
  EXPECT_EQ(d.IPoints.size(), 100u);
  EXPECT_FALSE(d.IPoints[99].flg);
  EXPECT_EQ(d.LGrpStat.size(), 16u);
  EXPECT_EQ(d.LGrpName.size(), 16u);
  EXPECT_EQ(d.LayStat.size(), 256u);
  EXPECT_EQ(d.LayName.size(), 256u);
  EXPECT_EQ(d.ZumenXsize, 1189.0);
  EXPECT_EQ(d.ZumenYsize, 841.0);
  for (double s : d.LGrpScale) EXPECT_EQ(s, 1.0);
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(d.Mojisyu[k].mw, 3.0);
    EXPECT_EQ(d.Mojisyu[k].mh, 3.0);
    EXPECT_EQ(d.Mojisyu[k].md, 0.0);
    EXPECT_EQ(d.Mojisyu[k].mc, 2);
  }
  for (Integer v : d.RGB) EXPECT_EQ(v, 0);
  EXPECT_EQ(A::Font(d), u"<\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF>");
  EXPECT_EQ(std::u16string(kDefaultFont).size(), 9u);
  EXPECT_TRUE(d.CurFont.empty());
  EXPECT_TRUE(A::AllFlagsSet(d));
  EXPECT_EQ(A::Col(d), 1);
  EXPECT_EQ(A::Ltp(d), 1);
  EXPECT_EQ(A::Mjs(d), 1);
  EXPECT_EQ(A::MjsW(d), 2.0);
  EXPECT_EQ(A::PtCol(d), 1);
  EXPECT_EQ(d.CurCol, 1);
  EXPECT_EQ(d.CurMjs, 1);
  EXPECT_FALSE(d.MojiCode);
  EXPECT_EQ(d.EntSunLine.att.Col, 1);
  EXPECT_EQ(d.EntSunLine.att.Ltp, 1);
  EXPECT_EQ(d.EntSunLine.x2, 1.0);
  EXPECT_EQ(d.EntSunLine.y2, 0.0);
}

TEST(ModelTest, EntityOrderListGrowsInBlocksOfAThousand) {
  RecordingPlatform fake;
  TJGdata d(fake);
  A::AddEntNo(d, 3, 7);
  ASSERT_EQ(d.EntN, 1);
  EXPECT_EQ(d.EntNo.size(), 1000u);
  EXPECT_EQ(d.EntNo[0].yn, 3);  // stored unchecked
  EXPECT_EQ(d.EntNo[0].no, 7);
  EXPECT_EQ(d.EntNo[1].yn, 0);
  for (int i = 1; i < 1000; ++i) A::AddEntNo(d, 1, i);
  EXPECT_EQ(d.EntNo.size(), 1000u);
  A::AddEntNo(d, 2, 1000);
  EXPECT_EQ(d.EntN, 1001);
  EXPECT_EQ(d.EntNo.size(), 2000u);
  EXPECT_EQ(d.EntNo[0].no, 7);
  EXPECT_EQ(d.EntNo[999].no, 999);
  EXPECT_EQ(d.EntNo[1000].yn, 2);
  EXPECT_EQ(d.EntNo[1001].yn, 0);
  EXPECT_EQ(d.EntNo[1999].no, 0);
}

// The walk hands over each entry of EntNo that names a record, with its kind
// and the record itself; an unknown kind, an index outside the kind's count,
// a count beyond its array and EntN beyond EntNo pass nothing.
TEST(ModelTest, EntityWalkHandsOverTheValidRecordsInOrder) {
  RecordingPlatform fake;
  TJGdata d(fake);
  d.A_Line(0, 0, 1, 0);
  d.A_SolidD(0, 0, 5, 1, 0, 0, 1, 0);  // "se": a TJwwEntSldC of kind 13
  d.A_Circle(7, 8, 9);
  d.A_SolidC(0, 0, 5, 1, 0, 0, 1, 100);  // "sc": the same record type, kind 12
  A::AddEntNo(d, kEntBlock, 0);          // no block stored: index past the count
  A::AddEntNo(d, 0, 0);                  // no such kind
  A::AddEntNo(d, 16, 0);
  A::AddEntNo(d, kEntLine, -1);
  A::AddEntNo(d, kEntLine, 5);  // within the array's 1000 entries, past EntLineN
  A::AddEntNo(d, kEntLine, 0);  // the first line a second time
  d.EntCircN = 5;               // a count beyond what the array holds is not read past
  d.EntCirc.resize(1);
  A::AddEntNo(d, kEntCircle, 3);
  std::vector<std::string> seen;
  d.ForEachEntity([&](EntKind kind, const auto& e) {
    using T = std::decay_t<decltype(e)>;
    std::string s = std::to_string(kind);
    if constexpr (std::is_same_v<T, TJwwEntLine>) s += " line " + std::to_string(e.x2);
    if constexpr (std::is_same_v<T, TJwwEntCircle>) s += " circle " + std::to_string(e.cr);
    if constexpr (std::is_same_v<T, TJwwEntSldC>) s += " sc/se " + std::to_string(e.fl);
    seen.push_back(s);
  });
  const std::vector<std::string> expected = {"1 line 1.000000", "13 sc/se 0", "2 circle 9.000000",
                                             "12 sc/se 100", "1 line 1.000000"};
  EXPECT_EQ(seen, expected);
  // The entries themselves: also those that refer to no entity.
  int entries = 0;
  d.ForEachEntry([&](const TJwwEntNo&) { ++entries; });
  EXPECT_EQ(entries, 11);

  d.EntN = 1000;  // more than EntNo holds: the walk ends at the list's end
  d.EntNo.resize(4);
  int visits = 0;
  d.ForEachEntity([&](EntKind, const auto&) { ++visits; });
  EXPECT_EQ(visits, 4);  // the second visit of the first line lies beyond
  EXPECT_EQ(d.EntryCount(), 4u);
  d.EntN = -2;
  EXPECT_EQ(d.EntryCount(), 0u);
  d.EntN = 1;
  d.ForEachEntity([](EntKind, auto& e) { e.att.Lay = 7; });
  EXPECT_EQ(d.EntLine[0].att.Lay, 7);

  // Writing through the walk reaches the stored record.
  EXPECT_TRUE(d.VisitEntity(TJwwEntNo{kEntCircle, 0}, [](EntKind, auto& e) { e.att.Lay = 6; }));
  EXPECT_EQ(d.EntCirc[0].att.Lay, 6);
  EXPECT_FALSE(d.VisitEntity(TJwwEntNo{kEntCircle, 1}, [](EntKind, auto&) {}));
}

TEST(ModelTest, MakeEntAttrTakesTheAttributeStateOnly) {
  RecordingPlatform fake;
  TJGdata d(fake);
  A::IPNo(d) = 4;
  A::LGrp(d) = 2;
  A::Lay(d) = 3;
  A::Col(d) = 5;
  A::PtCol(d) = 7;
  A::MjsC(d) = 8;
  A::Ltp(d) = 6;
  A::Wid(d) = 25;
  A::Attr(d) = 16;
  TJwwEntAttr att;
  A::MakeEntAttr(d, att);
  ExpectSameAttr(att, TJwwEntAttr{4, 2, 3, 5, 6, 25, 16});

  TJwwEntAttr copy;
  TJGdata::CopyEntAttr(copy, att);
  EXPECT_EQ(copy.IPNo, 4);
  EXPECT_EQ(copy.Attr, 16);
  EXPECT_EQ(copy.Wid, 25);
}

TEST(ModelTest, DataInitEmptiesAUsedObjectButKeepsRgb) {
  RecordingPlatform fake;
  TJGdata d(fake);
  for (int i = 0; i < 1500; ++i) {
    A::AddEntNo(d, kEntLine, d.EntLineN);
    GrowForStore(d.EntLineN, d.EntLine).x1 = i;
  }
  d.SendMem(u"lc2");
  d.RGB[1] = 255;
  d.Mojisyu[4].mw = 7.0;
  d.LGrpScale[3] = 50.0;
  d.LayName[17] = u"name";
  d.IPoints[5].flg = true;
  d.CurFont = u"font";
  A::Col(d) = 9;
  A::FlgCol(d) = false;
  d.DataInit();
  EXPECT_EQ(d.EntN, 0);
  EXPECT_EQ(d.EntLineN, 0);
  EXPECT_EQ(d.t_MemN, 0);
  EXPECT_TRUE(d.EntNo.empty());
  EXPECT_EQ(d.EntNo.capacity(), 0u);
  EXPECT_TRUE(d.EntLine.empty());
  EXPECT_EQ(d.EntLine.capacity(), 0u);
  EXPECT_TRUE(d.t_Mem.empty());
  EXPECT_EQ(d.RGB[1], 255);
  EXPECT_EQ(d.Mojisyu[4].mw, 3.0);
  EXPECT_EQ(d.LGrpScale[3], 1.0);
  EXPECT_TRUE(d.LayName[17].empty());
  EXPECT_EQ(d.LayName.size(), 256u);
  EXPECT_FALSE(d.IPoints[5].flg);
  EXPECT_TRUE(d.CurFont.empty());
  EXPECT_EQ(A::Col(d), 1);
  EXPECT_TRUE(A::AllFlagsSet(d));
}

TEST(ModelTest, DataFreeReleasesArraysAndKeepsCounts) {
  RecordingPlatform fake;
  TJGdata d(fake);
  A::AddEntNo(d, kEntLine, 0);
  GrowForStore(d.EntLineN, d.EntLine);
  d.SendMem(u"x");
  d.DataFree();
  EXPECT_EQ(d.EntLineN, 1);
  EXPECT_EQ(d.EntN, 1);
  EXPECT_EQ(d.t_MemN, 1);
  EXPECT_TRUE(d.EntLine.empty());
  EXPECT_TRUE(d.EntNo.empty());
  EXPECT_TRUE(d.LayName.empty());
  EXPECT_TRUE(d.IPoints.empty());
  d.DataInit();  // allowed afterwards
  EXPECT_EQ(d.EntLineN, 0);
  EXPECT_EQ(d.IPoints.size(), 100u);
}

}  // namespace
}  // namespace jwkeys
