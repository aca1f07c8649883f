#include "tools/jwc/svg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
}  // namespace jwkeys
