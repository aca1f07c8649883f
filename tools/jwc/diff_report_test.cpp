#include "tools/jwc/diff_report.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/fake/recording_platform.h"

namespace jwkeys {
namespace {

class DiffReportTest : public ::testing::Test {
 protected:
  TJGdata& Drawing(const std::u16string& name, const std::string& lines) {
    fake_.files[name] = "\xEF\xBB\xBF" + lines;  // UTF-8, as the texts here are
    drawings_.push_back(std::make_unique<TJGdata>(fake_));
    EXPECT_TRUE(drawings_.back()->OpenTempFile(name));
    return *drawings_.back();
  }
  RecordingPlatform fake_;
  std::vector<std::unique_ptr<TJGdata>> drawings_;
};

TEST_F(DiffReportTest, EachUnitInInfosWords) {
  // Extent 100 (x 0 to 100): default tolerance 1e-4. The circle moved by 1, the
  // text's colour changed (cn0's colour), a polyline lost, a line added on layer 1-2.
  TJGdata& expected =
      Drawing(u"e",
              "hq\nlc2\n0 0 100 0\nci 50 25 10\nlc1\ncn0 3 4 0.5 2\nch 5 45 1 0 \"北\n"
              "pl\n0 0 10 10\n10 10 20 0\n#\n");
  TJGdata& actual =
      Drawing(u"a",
              "hq\nlc2\n100 0 0 0\nci 51 25 10\nlc3\ncn0 3 4 0.5 5\nch 5 45 1 0 \"北\n"
              "lg1\nly2\nz2\n0 50 100 50\n");
  const DrawingDiff diff = CompareDrawings(expected, actual);
  EXPECT_EQ(DiffReport(expected, actual, diff, Lang::kEnglish),
            "drawing: 3 missing, 3 extra, 1 matched (tolerance 0.0001)\n"
            "  missing: circle cx=50 cy=25 cr=10 [layer 0-0, Col 2, Ltp 1, Wid 0]\n"
            "  missing: text no=0 cc=0 cn=0 mw=3 mh=4 md=0.5 x1=5 y1=45 x2=1 y2=0 fo=\"<ＭＳ "
            "ゴシック>\" st=\"北\" "
            "[layer 0-0, Col 2, Ltp 1, Wid 0]\n"
            "  missing: polyline of 2 pieces\n"
            "    line x1=0 y1=0 x2=10 y2=10 [layer 0-0, Col 1, Ltp 1, Wid 0]\n"
            "    line x1=10 y1=10 x2=20 y2=0 [layer 0-0, Col 1, Ltp 1, Wid 0]\n"
            "  extra: circle cx=51 cy=25 cr=10 [layer 0-0, Col 2, Ltp 1, Wid 0]\n"
            "  extra: text no=0 cc=0 cn=0 mw=3 mh=4 md=0.5 x1=5 y1=45 x2=1 y2=0 fo=\"<ＭＳ "
            "ゴシック>\" st=\"北\" "
            "[layer 0-0, Col 5, Ltp 1, Wid 0]\n"
            "  extra: line x1=0 y1=50 x2=100 y2=50 [layer 1-2, Col 3, Ltp 1, Wid 0, Attr 2]\n");
  EXPECT_EQ(DiffReport(expected, actual, diff, Lang::kJapanese)
                .substr(0, 200)
                .find("図面: 足りない 3、余分 3、一致 1（許容差 0.0001）\n"),
            0u);
}

TEST_F(DiffReportTest, DimensionShowsItsLineAndText) {
  TJGdata& jg = Drawing(u"d", "hq\nmsg\n0 -10 200 -10\ncs 100 -9 1 0 \"200\n#\n");
  ASSERT_EQ(jg.EntN, 1);
  const std::string d = DescribeEntity(jg, jg.EntNo[0]);
  EXPECT_TRUE(d.starts_with("dimension lin=(x1=0 y1=-10 x2=200 y2=-10 [layer 0-0,")) << d;
  EXPECT_NE(d.find("txt=(no=2 "), std::string::npos) << d;
  EXPECT_NE(d.find("st=\"200\""), std::string::npos) << d;
}

TEST_F(DiffReportTest, PictureDrawsMissingRedAndExtraBlue) {
  TJGdata& expected = Drawing(u"e", "hq\n0 0 100 0\n0 0 0 50\n");
  TJGdata& actual = Drawing(u"a", "hq\n0 0 100 0\n1 0 1 50\n");
  const std::string svg =
      DiffPicture(expected, actual, CompareDrawings(expected, actual), u"frame", Lang::kEnglish);
  // The kept line once (grey), the missing one twice (grey, then red), the
  // extra once (blue).
  auto count = [&svg](const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = svg.find(part); at != std::string::npos; at = svg.find(part, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count(R"(<line x1="0" y1="0" x2="100" y2="0" stroke="#a0a0a0")"), 1u);
  EXPECT_EQ(count(R"(<line x1="0" y1="0" x2="0" y2="50" stroke="#a0a0a0")"), 1u);
  EXPECT_EQ(count(R"(<line x1="0" y1="0" x2="0" y2="50" stroke="#d62728")"), 1u);
  EXPECT_EQ(count(R"(<line x1="1" y1="0" x2="1" y2="50" stroke="#1f5fd6")"), 1u);
  EXPECT_EQ(count("stroke=\"#d62728\""), 1u);
  EXPECT_EQ(count("stroke=\"#1f5fd6\""), 1u);
  EXPECT_NE(svg.find(">missing</text>"), std::string::npos);
  EXPECT_NE(svg.find("<title>frame</title>"), std::string::npos);
}

}  // namespace
}  // namespace jwkeys
