// The settings lines written from a model, and read back to the same model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jwwgaibu/jwwgaibu.h"
#include "platform/fake/recording_platform.h"

namespace jwkeys {
namespace {

// Takes the first t_MemN entries of t_Mem, in the order they were sent, so the tests can index
// lines by position.
std::vector<std::u16string> Sent(const TJGdata& d) {
  std::vector<std::u16string> lines;
  for (Integer i = 0; i < d.t_MemN; ++i) lines.push_back(d.t_Mem[static_cast<std::size_t>(i)]);
  return lines;
}

// Values unlike the defaults: fractions, a negative angle, names with
// blanks and Japanese, states of one and two digits.
void SetSettings(TJGdata& d) {
  d.Jikukaku = -12.5;
  // Quarters are exact in binary: g = 0 gives 0.25 and g = 15 gives 4.
  for (std::size_t g = 0; g < 16; ++g) d.LGrpScale[g] = static_cast<double>(g + 1) / 4;
  d.ZumenXsize = 420;
  d.ZumenYsize = 297.5;
  for (std::size_t k = 1; k <= 10; ++k) {
    // The last value wraps so that it differs from k: 8 gives 9, 9 gives 1 and 10 gives 2.
    d.Mojisyu[k] = {static_cast<double>(k), k * 1.5, k / 10.0, static_cast<Integer>(k % 9 + 1)};
  }
  d.LGrpStat[0] = 2;
  d.LGrpStat[15] = 11;
  d.LGrpName[1] = u"壁 and doors";
  // Layers are indexed as group * 16 + layer, so 17 is layer 1 of group 1 and 255 is layer F of
  // group F.
  d.LayStat[17] = 1;
  d.LayStat[255] = 3;
  d.LayName[17] = u"寸法";
  d.LayName[255] = u"last layer";
}

TEST(SettingLines, WrittenAsJwCadWritesThem) {
  RecordingPlatform fake;
  TJGdata d(fake);
  SetSettings(d);
  d.SendScaleLines(true);
  d.SendLayerLines();
  const std::vector<std::u16string> lines = Sent(d);
  // Seven scale lines come first, then 34 per group: two for the group itself and two for each of
  // its 16 layers, 551 in all.
  ASSERT_EQ(lines.size(), 7u + 16 * (2 + 16 * 2));
  EXPECT_EQ(lines[0], u"hk -12.5");
  EXPECT_EQ(lines[1], u"hs 0.25 0.5 0.75 1 1.25 1.5 1.75 2 2.25 2.5 2.75 3 3.25 3.5 3.75 4");
  EXPECT_EQ(lines[2], u"hzs 420 297.5");
  EXPECT_EQ(lines[3], u"hcw 1 2 3 4 5 6 7 8 9 10");
  EXPECT_EQ(lines[4], u"hch 1.5 3 4.5 6 7.5 9 10.5 12 13.5 15");
  EXPECT_EQ(lines[5], u"hcd 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1");
  EXPECT_EQ(lines[6], u"hcc 2 3 4 5 6 7 8 9 1 2");
  EXPECT_EQ(lines[7], u"lg0 02");
  // An empty name still sends its bare code, which keeps every group's block at 34 lines.
  EXPECT_EQ(lines[8], u"lgn");
  EXPECT_EQ(lines[9], u"ly0 00");
  EXPECT_EQ(lines[7 + 34], u"lg1 00");
  EXPECT_EQ(lines[7 + 34 + 1], u"lgn壁 and doors");
  // Skips group 0's block, group 1's own two lines and the two of its layer 0.
  EXPECT_EQ(lines[7 + 34 + 2 + 2], u"ly1 01");
  EXPECT_EQ(lines[7 + 34 + 2 + 3], u"lyn寸法");
  EXPECT_EQ(lines[7 + 15 * 34], u"lgF 11");
  EXPECT_EQ(lines[lines.size() - 2], u"lyF 03");
  EXPECT_EQ(lines.back(), u"lynlast layer");

  TJGdata without_paper(fake);
  without_paper.SendScaleLines(false);
  EXPECT_EQ(Sent(without_paper).size(), 6u);
  // Without the hzs line the text sizes move up from index 3 to 2.
  EXPECT_TRUE(Sent(without_paper)[2].starts_with(u"hcw "));
}

TEST(SettingLines, ReadBackToTheSameSettings) {
  RecordingPlatform fake;
  TJGdata d(fake);
  SetSettings(d);
  d.SendScaleLines(true);
  d.SendLayerLines();
  TJGdata back(fake);
  back.ReadTempLines(Sent(d));
  // Doubles are compared exactly, so the written text must carry enough digits to restore each
  // value.
  EXPECT_EQ(back.Jikukaku, d.Jikukaku);
  EXPECT_EQ(back.LGrpScale, d.LGrpScale);
  EXPECT_EQ(back.ZumenXsize, d.ZumenXsize);
  EXPECT_EQ(back.ZumenYsize, d.ZumenYsize);
  // Starts at 1 because SendTextSizeLines writes only entries 1 to 10.
  for (std::size_t k = 1; k <= 10; ++k) {
    EXPECT_EQ(back.Mojisyu[k].mw, d.Mojisyu[k].mw) << k;
    EXPECT_EQ(back.Mojisyu[k].mh, d.Mojisyu[k].mh) << k;
    EXPECT_EQ(back.Mojisyu[k].md, d.Mojisyu[k].md) << k;
    EXPECT_EQ(back.Mojisyu[k].mc, d.Mojisyu[k].mc) << k;
  }
  EXPECT_EQ(back.LGrpStat, d.LGrpStat);
  EXPECT_EQ(back.LGrpName, d.LGrpName);
  EXPECT_EQ(back.LayStat, d.LayStat);
  EXPECT_EQ(back.LayName, d.LayName);
  EXPECT_EQ(back.LastRead().unread, 0);
}

}  // namespace
}  // namespace jwkeys
