#include <gtest/gtest.h>

#include "jwwgaibu/jwwgaibu.h"
#include "jwwgaibu/output_test_util.h"
#include "jwwgaibu/test_access.h"
#include "platform/fake/fake_platform.h"

namespace jwkeys {
namespace {

using A = TJGdataAccess;

TEST(ModelTest, NewObjectHoldsTheInitialValues) {
  FakePlatform fake;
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
  FakePlatform fake;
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

TEST(ModelTest, MakeEntAttrTakesTheAttributeStateOnly) {
  FakePlatform fake;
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
  FakePlatform fake;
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
  FakePlatform fake;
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
