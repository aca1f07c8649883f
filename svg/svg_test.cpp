#include "svg/svg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake/recording_platform.h"
#include "svg/svg_test_util.h"
#include "tools/jwc/jwc_test_util.h"

namespace jwkeys {
namespace {

// The line of svg (one element each) that contains `part`, or "".
std::string LineWith(const std::string& svg, const std::string& part) {
  const std::size_t at = svg.find(part);
  if (at == std::string::npos) return "";
  const std::size_t begin = svg.rfind('\n', at) + 1;
  return svg.substr(begin, svg.find('\n', at) - begin);
}

// The picture "jwc svg plan.txt" is held to by its end-to-end case, judged
// against what plan.txt says. The expected values are worked out by hand
// from the fixture's lines (quoted in the comments).
TEST(JwcSvgTest, PlanGoldenDrawsWhatTheFixtureSays) {
  const std::string svg = ReadJwcTestdata("plan.svg");
  ASSERT_FALSE(svg.empty());
  // Extents: x 0 to 200 (the walls), y -10 (the dimension line "0 -10 200
  // -10") to 166 (the 8 high text at 10 158); 5 % of the wider side, 10, all
  // round. y is flipped: the top edge is -(166 + 10). 1000 * 196 / 220 = 891.
  EXPECT_NE(svg.find(R"(width="1000" height="891" viewBox="-10 -176 220 196")"), std::string::npos);
  EXPECT_NE(svg.find("<title>C:\\jww\\サンプル 図面.jww</title>"), std::string::npos);

  struct Case {
    const char* what;
    const char* found_by;  // a part of the element: its geometry
    std::vector<const char*> has;
  };
  const Case cases[] = {
      {"wall, lc2: pen colour 2 is black",
       R"(<line x1="0" y1="0" x2="200" y2="0")",
       {R"(stroke="#000000")"}},
      {"lc3 lt2: green, dashed",
       R"(<line x1="20" y1="0" x2="20" y2="40")",
       {R"(stroke="#00c000")", "stroke-dasharray"}},
      {"the polyline pl ... # as one path", R"(d="M60 0 L80 0 L80 30 L60 30")", {"#00c000"}},
      {"ci 100 75 20 in lc1 (0, 192, 192)",
       R"(<circle cx="100" cy="75" r="20")",
       {R"(stroke="#00c0c0")"}},
      {"ci 150 75 15 0 180 1 0: half circle over the top",
       R"(d="M165 75 A15 15 0 0 1 150 90 A15 15 0 0 1 135 75")",
       {}},
      // ci 50 100 20 30 300 0.5 30: the point at 30 degrees, (20 cos 30,
      // 10 sin 30) turned by 30 degrees, is (12.5, 12.990...) from the centre.
      {"elliptic arc", R"(d="M62.5 112.990381)", {"A20 10 30 0 1"}},
      {"text at 10 158, kind 3 (8 high)",
       "translate(10 158) rotate(0)",
       {R"(font-size="8")", "平面図 Plan A", R"(text-anchor="start")"}},
      {"cc2: lower right", "translate(195 5) rotate(45)", {R"(text-anchor="end")"}},
      {"block reference door at 180 130", "<title>door</title>", {"M179.12 130"}},
      {"sl, lc10 255: red", R"(d="M120 120 L140 120 L140 140 L120 140 Z")", {R"(fill="#ff0000")"}},
      {"sl with three corners", R"(d="M150 120 L170 120 L160 140 Z")", {R"(fill="#ff0000")"}},
      {"sl 10 20 30 40, lc10 65280: green", R"(d="M10 20 L30 40")", {R"(stroke="#00ff00")"}},
      {"sc full disc, lc10 65280", R"(d="M140 30 A10 10 0 0 1 130 40)", {R"(fill="#00ff00")"}},
      {"sc sector after lc104: blue",
       R"(d="M160 30 L170 30 A10 10 0 0 1 160 40 Z")",
       {R"(fill="#0000ff")"}},
      {"sc segment", R"(d="M195 30 A10 10 0 0 1 185 40 Z")", {R"(fill="#0000ff")"}},
      // sc 110 30 8 ... pi pi/2 -1: the tangents at (102, 30) and (110, 22)
      // meet at (102, 22).
      {"sc outside the arc", R"(d="M102 22 L102 30 A8 8 0 0 1 110 22 Z")", {}},
      {"so ring: outer radius 10, inner 6",
       R"(d="M40 60 A10 10 0 0 1 30 70)",
       {"Z M36 60 A6 6 0 0 0 30 54", R"(fill-rule="evenodd")"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string element = LineWith(svg, c.found_by);
    ASSERT_FALSE(element.empty()) << c.found_by;
    for (const char* part : c.has) EXPECT_NE(element.find(part), std::string::npos) << element;
  }

  // sg 175 100 12 0.5 0 0 pi 8: the half ring of width 4 on semi-axes 12
  // and 6 from (187, 100) over (175, 106) to (163, 100), its inner edge
  // from (166, 100) over (175, 102) to (184, 100), and nothing below the
  // centre line y = 100.
  const std::string ring = LineWith(svg, R"(d="M187 100 A12 6 0 0 1 175 106)");
  ASSERT_FALSE(ring.empty());
  const std::size_t d_at = ring.find("d=\"") + 3;
  const std::vector<Pt> pts = PathPoints(ring.substr(d_at, ring.find('"', d_at) - d_at));
  ASSERT_GE(pts.size(), 5u);
  EXPECT_NE(ring.find("L166 100 "), std::string::npos);
  EXPECT_NE(ring.find(" L175 102 "), std::string::npos);
  EXPECT_NE(ring.find(" L184 100 Z"), std::string::npos);
  for (Pt p : pts) EXPECT_GE(p.y, 100 - 1e-9) << p.x << " " << p.y;
}

// "jwc svg office_1to100.txt": an office drawn at 1:100 (layer group 0, "hs
// 100 50 ...") with a store room at 1:50 (group 1). Coordinates are real
// millimetres; the sizes of texts and marks are paper millimetres, so they
// are drawn times their group's scale. Text kind 3 is 3 wide, 3 high, 0.5
// apart ("hcw", "hch", "hcd"), kind 2 is 2.5 by 2.5 and 0 apart.
TEST(JwcSvgTest, OfficeAtOneToHundredDrawsPaperSizesToScale) {
  const std::string svg = ReadJwcTestdata("office_1to100.svg");
  ASSERT_FALSE(svg.empty());
  // Extents, by hand:
  //  - "ch -5000 3200 1 0 \"平面図 1:100", kind 3 at 100, cc0: 3 full-width
  //    characters of 300 and 6 half-width of 150 with 8 gaps of 50 make
  //    900 + 900 + 400 = 2200 wide, 300 high: the box reaches y 3500 (at
  //    paper size it would end at 3203).
  //  - "pt 5000 0 2 180 6", a filled arrow at twice the mark size of 3 mm:
  //    600 long at 100, pointing left, its back corners at x 5600.
  //  - "pt -5000 -4000 1 0 4", a dimension origin: a circle of 0.3 x 300 =
  //    90 around it, so x from -5090 and y from -4090.
  // x -5090 to 5600 (10690 wide), y -4090 to 3500 (7590 high); the margin is
  // 5 % of 10690 = 534.5 on every side: 11759 by 8659 from (-5624.5,
  // -4624.5); y is flipped, the top edge is -(3500 + 534.5) = -4034.5.
  // 1000 * 8659 / 11759 = 736.4.
  EXPECT_NE(svg.find(R"(width="1000" height="736" viewBox="-5624.5 -4034.5 11759 8659")"),
            std::string::npos);

  struct Case {
    const char* what;
    const char* found_by;
    std::vector<const char*> has;
  };
  const Case cases[] = {
      {"title, kind 3 at 1:100: 300 high, 50 apart",
       "translate(-5000 3200) rotate(0) scale(1 -1)",
       {R"(font-size="300")", R"(letter-spacing="50")", R"(text-anchor="start")", "平面図 1:100"}},
      // "ch 0 0 1000 0": the direction vector is the text's real length, 3 x
      // 300 + 2 x 50 = 1000. cc4 centres it: half the height, 150, below.
      {"room name, cc4",
       "translate(0 0) rotate(0) scale(1 -1)",
       {R"(y="150")", R"(font-size="300")", R"(text-anchor="middle")", "事務室"}},
      {"text of group 1 at 1:50: 150 high, 25 apart",
       "translate(2000 -2000) rotate(0) scale(1 -1)",
       {R"(font-size="150")", R"(letter-spacing="25")", "倉庫"}},
      {"dimension text, kind 2 at 1:100, cc1",
       "translate(0 -3900) rotate(0) scale(1 -1)",
       {R"(font-size="250")", R"(text-anchor="middle")", ">10000<"}},
      {"dimension line", R"(<line x1="-5000" y1="-4000" x2="5000" y2="-4000")", {}},
      // A point is a dot of 0.25 mm on paper, 25 at 1:100.
      {"point", R"(<circle cx="0" cy="-2000")", {R"(r="25")"}},
      // Tip at (5000, 0); the back corners (-1, +-0.3) x 600 turned by 180
      // degrees: (5600, -180) and (5600, 180).
      {"arrow mark", R"(d="M5000 0 L5600 -180 L5600 180 Z")", {}},
      {"dimension origin mark", R"(d="M-4910 -4000 A90 90 0 0 1 -5000 -3910)", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string element = LineWith(svg, c.found_by);
    ASSERT_FALSE(element.empty()) << c.found_by;
    for (const char* part : c.has) EXPECT_NE(element.find(part), std::string::npos) << element;
  }
}

// The paper sizes of a text, a mark and a point, by what the file says
// about the scale. Text kind 1 is 3 by 3 after DataInit; a mark at scale
// factor 1 is 3 across, its circle (code -2) 0.3 of that in radius.
TEST(JwcSvgTest, PaperSizesFollowTheScaleUnlessTheFileSaysBz) {
  const std::string hs = "hs 100 1 1 1 1 1 1 1 1 1 1 1 1 1 1 0\r\n";
  const std::string body =
      "ch 0 0 1 0 \"A\r\n"
      "pt 0 0 1 0 -2\r\n"
      "pt 5 5\r\n";
  struct Case {
    const char* what;
    std::string file;
    std::vector<const char*> has;
  };
  const Case cases[] = {
      {"1:100", hs + body, {R"(font-size="300")", "A90 90", R"(r="25")"}},
      {"1:100 but paper units",
       "bz\r\n" + hs + body,
       {R"(font-size="3")", "A0.9 0.9", R"(r="0.25")"}},
      {"group 15 at scale 0 counts as 1",
       hs + "lgF\r\n" + body,
       {R"(font-size="3")", "A0.9 0.9", R"(r="0.25")"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingPlatform platform;
    platform.files[u"t.txt"] = c.file;
    TJGdata jg(platform);
    ASSERT_TRUE(jg.OpenTempFile(u"t.txt"));
    const std::string svg = DrawingToSvg(jg);
    for (const char* part : c.has)
      EXPECT_NE(svg.find(part), std::string::npos) << part << "\n" << svg;
  }
}

// Before and after in one picture: each part in its one colour whatever
// its own, the view around all of them, a legend entry per part.
TEST(JwcSvgTest, PartsInTheirColoursWithALegend) {
  RecordingPlatform platform;
  platform.files[u"a.txt"] = "lc2\r\n0 0 100 0\r\n";
  platform.files[u"b.txt"] = "lc5\r\n0 50 100 50\r\nci 50 0 10\r\n";
  TJGdata kept(platform), added(platform), none(platform);
  ASSERT_TRUE(kept.OpenTempFile(u"a.txt"));
  ASSERT_TRUE(added.OpenTempFile(u"b.txt"));
  const std::string svg = DrawingsToSvg(
      {{&kept, "#a0a0a0", "kept"}, {&none, "#d62728", "削除"}, {&added, "#1f5fd6", "added"}}, u"t");
  EXPECT_NE(LineWith(svg, R"(x1="0" y1="0" x2="100" y2="0")").find(R"(stroke="#a0a0a0")"),
            std::string::npos)
      << svg;
  EXPECT_NE(LineWith(svg, R"(x1="0" y1="50" x2="100" y2="50")").find(R"(stroke="#1f5fd6")"),
            std::string::npos)
      << svg;
  EXPECT_NE(LineWith(svg, R"(r="10")").find(R"(stroke="#1f5fd6")"), std::string::npos) << svg;
  // x 0 to 100, y -10 to 50; a margin of 5 all round, and the legend in a
  // band right of it (x from 105 on), where it covers nothing.
  EXPECT_NE(svg.find(R"(viewBox="-5 -55 1)"), std::string::npos) << svg;
  EXPECT_NE(svg.find(R"( 70")"), std::string::npos) << svg;
  for (const char* label : {">kept</text>", ">削除</text>", ">added</text>"}) {
    const std::string line = LineWith(svg, label);
    ASSERT_FALSE(line.empty()) << label;
    EXPECT_GT(std::stod(line.substr(line.find("x=\"") + 3)), 105) << line;
  }
  for (std::size_t at = svg.find("<rect x=\""); at != std::string::npos;
       at = svg.find("<rect x=\"", at + 1)) {
    const double x = std::stod(svg.substr(at + 9));
    if (svg.compare(at, 12, "<rect x=\"-5\"") != 0) {
      EXPECT_GE(x, 105) << svg.substr(at, 60);
    }
  }
}

}  // namespace
}  // namespace jwkeys
