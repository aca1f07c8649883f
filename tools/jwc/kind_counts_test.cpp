#include "tools/jwc/kind_counts.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace jwkeys {
namespace {

KindCounts Counts(std::initializer_list<std::pair<int, int>> kinds) {
  KindCounts c;
  for (auto [kind, n] : kinds) {
    c.by_kind[static_cast<std::size_t>(kind)] = n;
    c.total += n;
  }
  return c;
}

// The counts of "jwc run" in both languages: kinds in their own order, the
// solids of every form under one name, anything else as "other".
TEST(JwcKindCountsTest, KindCountsInBothLanguages) {
  struct Case {
    KindCounts counts;
    const char* en;
    const char* ja;
  };
  const Case cases[] = {
      {Counts({}), "0", "0"},
      {Counts({{kEntCircle, 1}, {kEntLine, 4}}), "5 (line 4, circle 1)", "5（線 4、円 1）"},
      {Counts({{kEntSolid2, 1}, {kEntSolidC, 2}, {kEntSolidG, 3}, {kEntText, 1}}),
       "7 (text 1, solid 6)", "7（文字 1、ソリッド 6）"},
      {Counts({{0, 2}, {kEntArc, 1}, {kEntPoint, 1}, {kEntMark, 1}, {kEntDim, 1}, {kEntBlock, 1}}),
       "7 (other 2, arc 1, point 1, mark 1, dimension 1, block 1)",
       "7（その他 2、円弧 1、点 1、記号 1、寸法 1、ブロック 1）"},
  };
  for (const Case& c : cases) {
    StringStreams io;
    EXPECT_EQ(KindCountsText(c.counts, io), c.en);
    io.lang = Lang::kJapanese;
    EXPECT_EQ(KindCountsText(c.counts, io), c.ja);
  }
}

}  // namespace
}  // namespace jwkeys
