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

// Which removed and added units read as one entity changed: same kind, and
// the same attributes or the same place; the nearest pair first.
TEST_F(DiffReportTest, RevisionPairsChangesOfOneKind) {
  TJGdata& a = Drawing(u"a",
                       "hq\nlc2\nci 50 25 10\n"          // moved by 1: changed
                       "0 0 100 0\n"                     // recoloured: changed
                       "lc4\n0 90 10 90\n"               // gone: removed
                       "lc6\nci 500 500 5\n"             // an unrelated circle: removed
                       "pl\n0 0 10 10\n10 10 20 0\n#\n"  // a piece longer: changed
                       "lc2\nci 0 0 1\n");               // the same
  TJGdata& b = Drawing(u"b",
                       "hq\nlc2\nci 51 25 10\nlc3\n0 0 100 0\n"
                       "lc7\nci 900 900 5\n"  // other attributes and place: added
                       "lc6\npl\n0 0 10 10\n10 10 30 0\n#\n"
                       "lc2\nci 0 0 1\n"
                       "lc5\n0 95 10 95\n");  // a line in another colour: added
  DiffOptions options;
  options.tolerance = 0.01;
  const DrawingDiff diff = CompareDrawings(a, b, options);
  const Revision revision = PairChanges(a, b, diff);
  EXPECT_EQ(RevisionReport(a, b, revision, diff, Lang::kEnglish),
            "2 removed, 2 added, 3 changed, 1 unchanged (tolerance 0.01)\n"
            "  removed: line x1=0 y1=90 x2=10 y2=90 [layer 0-0, Col 4, Ltp 1, Wid 0]\n"
            "  removed: circle cx=500 cy=500 cr=5 [layer 0-0, Col 6, Ltp 1, Wid 0]\n"
            "  added: circle cx=900 cy=900 cr=5 [layer 0-0, Col 7, Ltp 1, Wid 0]\n"
            "  added: line x1=0 y1=95 x2=10 y2=95 [layer 0-0, Col 5, Ltp 1, Wid 0]\n"
            "  changed: circle cx=50 cy=25 cr=10 [layer 0-0, Col 2, Ltp 1, Wid 0]\n"
            "       to: circle cx=51 cy=25 cr=10 [layer 0-0, Col 2, Ltp 1, Wid 0]\n"
            "  changed: line x1=0 y1=0 x2=100 y2=0 [layer 0-0, Col 2, Ltp 1, Wid 0]\n"
            "       to: line x1=0 y1=0 x2=100 y2=0 [layer 0-0, Col 3, Ltp 1, Wid 0]\n"
            "  changed: polyline of 2 pieces\n"
            "    line x1=0 y1=0 x2=10 y2=10 [layer 0-0, Col 6, Ltp 1, Wid 0]\n"
            "    line x1=10 y1=10 x2=20 y2=0 [layer 0-0, Col 6, Ltp 1, Wid 0]\n"
            "       to: polyline of 2 pieces\n"
            "    line x1=0 y1=0 x2=10 y2=10 [layer 0-0, Col 6, Ltp 1, Wid 0]\n"
            "    line x1=10 y1=10 x2=30 y2=0 [layer 0-0, Col 6, Ltp 1, Wid 0]\n");
}

TEST_F(DiffReportTest, RevisionSaysSameOrDiffersInBothLanguages) {
  TJGdata& a = Drawing(u"a", "hq\nlc2\nci 50 25 10\npl\n0 0 10 10\n10 10 20 0\n#\n");
  TJGdata& same = Drawing(u"s", "hq\nlc2\npl\n0 0 10 10\n10 10 20 0\n#\nci 50 25 10\n");
  TJGdata& moved = Drawing(u"m", "hq\nlc2\nci 51 25 10\npl\n0 0 10 10\n10 10 20 0\n#\n");
  DiffOptions options;
  options.tolerance = 0.5;
  DrawingDiff diff = CompareDrawings(a, same, options);
  Revision revision = PairChanges(a, same, diff);
  EXPECT_EQ(RevisionReport(a, same, revision, diff, Lang::kEnglish),
            "same: 2 matched (tolerance 0.5)\n");
  EXPECT_EQ(RevisionReport(a, same, revision, diff, Lang::kJapanese),
            "同じ図面です（一致 2、許容差 0.5）\n");
  diff = CompareDrawings(a, moved, options);
  revision = PairChanges(a, moved, diff);
  EXPECT_EQ(RevisionReport(a, moved, revision, diff, Lang::kJapanese),
            "削除 0、追加 0、変更 1、変更なし 1（許容差 0.5）\n"
            "  変更前: circle cx=50 cy=25 cr=10 [layer 0-0, Col 2, Ltp 1, Wid 0]\n"
            "  変更後: circle cx=51 cy=25 cr=10 [layer 0-0, Col 2, Ltp 1, Wid 0]\n");
}

TEST_F(DiffReportTest, RevisionJsonNamesKindLayerAndRecord) {
  TJGdata& a = Drawing(u"a", "hq\nlg1\nly2\nlc2\nci 50 25 10\npl\n0 0 10 10\n10 10 20 0\n#\n");
  TJGdata& b = Drawing(u"b", "hq\nlg1\nly2\nlc2\nci 52 25 10\nlg3\nlyA\n5 5 6 6\n");
  DiffOptions options;
  options.tolerance = 0.5;
  const DrawingDiff diff = CompareDrawings(a, b, options);
  const nlohmann::ordered_json j = RevisionJson(a, b, PairChanges(a, b, diff), diff);
  EXPECT_EQ(j["same"], false);
  EXPECT_EQ(j["tolerance"], 0.5);
  EXPECT_EQ(j["unchanged"], 0);
  ASSERT_EQ(j["removed"].size(), 1u);
  EXPECT_EQ(j["removed"][0]["kind"], "polyline");
  EXPECT_EQ(j["removed"][0]["layer"], "1-2");
  ASSERT_EQ(j["removed"][0]["pieces"].size(), 2u);
  EXPECT_EQ(j["removed"][0]["pieces"][1]["x2"], 20.0);
  ASSERT_EQ(j["added"].size(), 1u);
  EXPECT_EQ(j["added"][0]["kind"], "line");
  EXPECT_EQ(j["added"][0]["layer"], "3-A");
  EXPECT_EQ(j["added"][0]["entity"]["x1"], 5.0);
  ASSERT_EQ(j["changed"].size(), 1u);
  EXPECT_EQ(j["changed"][0]["kind"], "circle");
  EXPECT_EQ(j["changed"][0]["layer"], "1-2");
  EXPECT_EQ(j["changed"][0]["from"]["entity"]["cx"], 50.0);
  EXPECT_EQ(j["changed"][0]["to"]["entity"]["cx"], 52.0);
}

}  // namespace
}  // namespace jwkeys
