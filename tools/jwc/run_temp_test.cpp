#include "tools/jwc/run_temp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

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
    path_ = std::filesystem::temp_directory_path() /
            ("jwc_run_temp_test_" +
             std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".txt");
    std::ofstream(path_, std::ios::binary) << kDrawing;
    ASSERT_TRUE(jg_.OpenTempFile(path_.u16string()));
  }
  void TearDown() override { std::filesystem::remove(path_); }

  std::vector<std::u16string> Fill(const std::string& directives, TempRequest request = {}) {
    BatFile bat = ReadBatFile("REM t\r\nREM #jw\r\n" + directives + "REM #e\r\n", *system_);
    count_ = FillTempFile(jg_, bat, request);
    std::vector<std::u16string> lines;
    for (Integer i = 0; i < jg_.t_MemN; ++i)
      lines.push_back(jg_.t_Mem[static_cast<std::size_t>(i)]);
    return lines;
  }
  static bool Has(const std::vector<std::u16string>& lines, const std::u16string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  std::unique_ptr<Platform> system_ = MakeSystemPlatform();
  TJGdata jg_{*system_};
  std::filesystem::path path_;
  int count_ = 0;
};

TEST_F(JwcRunTempTest, NothingSelectedWithH0) {
  TempRequest request;
  request.drawing_name = u"C:\\jww\\b.jww";
  std::vector<std::u16string> lines = Fill("REM #hf\r\nREM #h0\r\n", request);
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
  TempRequest request;
  request.points = {{1, 2}, {-3.5, 4}};
  std::vector<std::u16string> lines = Fill("REM #zs\r\nREM #gn\r\nREM #1\r\nREM #2\r\n", request);
  EXPECT_EQ(lines[0], u"hq");
  EXPECT_NE(lines[1].substr(0, 5), u"file=");  // no #hf
  EXPECT_TRUE(Has(lines, u"hzs 420 297"));
  EXPECT_TRUE(Has(lines, u"lg0 11"));
  EXPECT_TRUE(Has(lines, u"lgnplan"));
  EXPECT_TRUE(Has(lines, u"lynwalls"));
  EXPECT_TRUE(Has(lines, u"lgF 00"));
  EXPECT_TRUE(Has(lines, u"hp1 1 2"));
  EXPECT_TRUE(Has(lines, u"hp2 -3.5 4"));
  EXPECT_TRUE(Has(lines, u"0 0 200 0"));
  EXPECT_TRUE(Has(lines, u"ci 100 75 20"));
  EXPECT_EQ(count_, 4);
}

TEST_F(JwcRunTempTest, AnAreaSelectsWhatLiesWhollyInside) {
  // Around the upper half circle only: the arc is in (a box round its whole
  // circle would not be), the circle and the lines are not.
  KeepInside(jg_, Area{166, 91, 134, 74});
  std::vector<std::u16string> lines = Fill("");
  EXPECT_EQ(count_, 1);
  EXPECT_TRUE(Has(lines, u"ci 150 75 15 0 180 1 0"));
  EXPECT_FALSE(Has(lines, u"ci 100 75 20"));
}

}  // namespace
}  // namespace jwkeys
