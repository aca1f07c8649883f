#include "play/temp_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/fake/temp_folder.h"
#include "platform/system_platform.h"

namespace jwkeys {
namespace {

// A small drawing: the frame of the example plan, a circle and an arc
// (the upper half of a circle of radius 15 around 150,75).
constexpr char kDrawing[] =
    "hq\r\nfile=C:\\jww\\a.jww\r\nhk 0\r\nhzs 420 297\r\nlg0 11\r\nlgnplan\r\nly0 11\r\n"
    "lynwalls\r\nlc2\r\n0 0 200 0\r\n200 0 200 150\r\nci 100 75 20\r\n"
    "ci 150 75 15 0 180 1 0\r\n";

class JwcRunTempTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = folder_ / "drawing.txt";
    std::ofstream(path_, std::ios::binary) << kDrawing;
    ASSERT_TRUE(jg_.OpenTempFile(path_.u16string()));
  }
  std::vector<std::u16string> Fill(const TempContent& content) {
    TJGdata drawing(*system_);
    EXPECT_TRUE(drawing.OpenTempFile(path_.u16string()));
    count_ = FillTempFile(jg_, drawing, content);
    std::vector<std::u16string> lines;
    for (Integer i = 0; i < jg_.t_MemN; ++i)
      lines.push_back(jg_.t_Mem[static_cast<std::size_t>(i)]);
    return lines;
  }
  static bool Has(const std::vector<std::u16string>& lines, const std::u16string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  TempFolder folder_;
  std::unique_ptr<Platform> system_ = MakeSystemPlatform();
  TJGdata jg_{*system_};
  std::filesystem::path path_;
  int count_ = 0;
};

TEST_F(JwcRunTempTest, NothingSelectedWithH0) {
  TempContent content;
  content.drawing_name = u"C:\\jww\\b.jww";
  content.file_line = true;
  content.entities = false;
  std::vector<std::u16string> lines = Fill(content);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], u"hq");
  EXPECT_EQ(lines[1], u"file=C:\\jww\\b.jww");
  EXPECT_TRUE(Has(lines, u"hk 0"));
  EXPECT_TRUE(Has(lines, u"hn 0 0 0 0"));
  EXPECT_FALSE(Has(lines, u"hzs 420 297"));  // no #zs
  EXPECT_FALSE(Has(lines, u"lg0 11"));       // no #gn
  EXPECT_FALSE(Has(lines, u"0 0 200 0"));
  EXPECT_EQ(count_, 0);
}

TEST_F(JwcRunTempTest, PaperLayersPointsAndEverything) {
  TempContent content;
  content.paper_size = content.layers = true;
  content.picks = {{1, u"", {1, 2}}, {2, u"-", {-3.5, 4}}};
  std::vector<std::u16string> lines = Fill(content);
  EXPECT_EQ(lines[0], u"hq");
  EXPECT_NE(lines[1].substr(0, 5), u"file=");  // no #hf
  EXPECT_TRUE(Has(lines, u"hzs 420 297"));
  EXPECT_TRUE(Has(lines, u"lg0 11"));
  EXPECT_TRUE(Has(lines, u"lgnplan"));
  EXPECT_TRUE(Has(lines, u"lynwalls"));
  EXPECT_TRUE(Has(lines, u"lgF 00"));
  EXPECT_TRUE(Has(lines, u"hp1 1 2"));
  EXPECT_TRUE(Has(lines, u"hp2- -3.5 4"));
  EXPECT_TRUE(Has(lines, u"0 0 200 0"));
  EXPECT_TRUE(Has(lines, u"ci 100 75 20"));
  EXPECT_EQ(count_, 4);
}

TEST_F(JwcRunTempTest, AnAreaSelectsWhatLiesWhollyInside) {
  // Around the upper half circle only: the arc is in (a box round its whole
  // circle would not be), the circle and the lines are not.
  KeepInside(jg_, Area{166, 91, 134, 74});
  std::vector<std::u16string> lines = Fill(TempContent{});
  EXPECT_EQ(count_, 1);
  EXPECT_TRUE(Has(lines, u"ci 150 75 15 0 180 1 0"));
  EXPECT_FALSE(Has(lines, u"ci 100 75 20"));
}

TEST_F(JwcRunTempTest, APickWritesThePointThenTheNearestEntityOfItsKind) {
  TempContent content;
  content.entities = false;
  // Nearest line to (190, 140): the right edge (200,0)-(200,150); nearest
  // circle or arc to (150, 92): the arc's top (the circle's edge is 15 away).
  content.picks = {{1, u"ln", {190, 140}}, {2, u"ci", {150, 92}}, {3, u"ch", {0, 0}}};
  std::vector<std::u16string> lines = Fill(content);
  auto at = [&](const std::u16string& line) {
    return std::find(lines.begin(), lines.end(), line) - lines.begin();
  };
  ASSERT_TRUE(Has(lines, u"hhp1ln"));
  EXPECT_EQ(at(u"hp1ln 190 140") + 1, at(u"hhp1ln"));
  EXPECT_GT(at(u"200 0 200 150"), at(u"hhp1ln"));
  EXPECT_LT(at(u"200 0 200 150"), at(u"hp2ci 150 92"));
  EXPECT_GT(at(u"ci 150 75 15 0 180 1 0"), at(u"hhp2ci"));
  EXPECT_FALSE(Has(lines, u"ci 100 75 20"));
  EXPECT_FALSE(Has(lines, u"0 0 200 0"));
  // No text in the drawing: the point alone.
  EXPECT_TRUE(Has(lines, u"hp3ch 0 0"));
  EXPECT_FALSE(Has(lines, u"hhp3ch"));
}

TEST_F(JwcRunTempTest, AttributeAndWidthLinesOnlyWhenAsked) {
  std::ofstream(path_, std::ios::binary | std::ios::trunc)
      << "hq\r\nlw25\r\nz2\r\n0 0 10 0\r\nz1\r\nz3\r\nci 0 0 5\r\n";
  jg_.DataInit();
  ASSERT_TRUE(jg_.OpenTempFile(path_.u16string()));
  TempContent plain;
  std::vector<std::u16string> lines = Fill(plain);
  EXPECT_TRUE(Has(lines, u"0 0 10 0"));
  EXPECT_FALSE(Has(lines, u"z2"));
  EXPECT_FALSE(Has(lines, u"z1"));
  EXPECT_FALSE(Has(lines, u"lw25"));
  jg_.DataInit();
  ASSERT_TRUE(jg_.OpenTempFile(path_.u16string()));
  TempContent asked;
  asked.attributes = asked.widths = true;
  lines = Fill(asked);
  EXPECT_TRUE(Has(lines, u"z2"));
  EXPECT_TRUE(Has(lines, u"z3"));
  EXPECT_TRUE(Has(lines, u"lw25"));
}

}  // namespace
}  // namespace jwkeys