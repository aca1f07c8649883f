/*
 * Checks ReadDirective and the directive table with gtest. Three tests run lists of cases through
 * ReadDirective and compare the fields that matter to that group: well-formed directives,
 * directives with a note behind them, and texts that must come out as kUnknown. Another reads
 * menus into title and items. The last one loads the documentation page from disk and holds the
 * rows of Directives() against it, so a new row needs its entry on that page before the tests
 * pass.
 */
#include "bat/directives.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "myfunc/myfunc.h"

namespace jwkeys {
namespace {

using K = DirectiveKind;

TEST(DirectivesTest, EachFormReadAsJwCadReadsIt) {
  struct Case {
    std::u16string after_hash;
    K kind;
    int value;
    std::u16string text, prompt, prefix;
  };
  // text and prompt are equal for points and options but part ways for picks, where text is the
  // mark, and for "h/", where prompt is empty. The two "c" cases with "/_/" show that a blank
  // after the name changes nothing.
  const Case cases[] = {
      {u"jw", K::kListed, -1, u"", u"", u""},
      {u"jww", K::kListedJww, -1, u"", u"", u""},
      {u"cd", K::kCd, -1, u"", u"", u""},
      {u"hf", K::kFileName, -1, u"", u"", u""},
      {u"h0", K::kSelection, 0, u"", u"", u""},
      {u"h4", K::kSelection, 4, u"", u"", u""},
      {u"h1 道路を選択してください", K::kSelection, 1, u"道路を選択してください",
       u"道路を選択してください", u""},
      {u"hp", K::kPaperUnits, -1, u"", u"", u""},
      {u"hc範囲を選択", K::kPrompt, -1, u"範囲を選択", u"範囲を選択", u""},
      {u"hc 範囲を選択", K::kPrompt, -1, u"範囲を選択", u"範囲を選択", u""},
      {u"ht1", K::kTextKinds, 1, u"", u"", u""},
      {u"ht4", K::kTextKinds, 4, u"", u"", u""},
      {u"ht10", K::kTextKinds, 10, u"", u"", u""},
      {u"ht40", K::kTextKinds, 40, u"", u"", u""},
      {u"g0", K::kGroup, 0, u"", u"", u""},
      {u"g1", K::kGroup, 1, u"", u"", u""},
      {u"zs", K::kPaperSize, -1, u"", u"", u""},
      {u"bz", K::kScaleBz, -1, u"", u"", u""},
      {u"hr", K::kRepeat, -1, u"", u"", u""},
      {u"h/sub/NEXT.bat", K::kChain, -1, u"sub/NEXT.bat", u"", u""},
      {u"gn", K::kLayerNames, -1, u"", u"", u""},
      {u"zz", K::kAttrZz, -1, u"", u"", u""},
      {u"zk", K::kAttrZk, -1, u"", u"", u""},
      {u"zw", K::kAttrZw, -1, u"", u"", u""},
      {u"zc", K::kAttrZc, -1, u"", u"", u""},
      {u"0", K::kPoint, 0, u"", u"", u""},
      {u"1 出力始点を指定", K::kPoint, 1, u"出力始点を指定", u"出力始点を指定", u""},
      {u"99", K::kPoint, 99, u"", u"", u""},
      {u"99#", K::kPointsMany, 99, u"", u"", u""},
      {u"10# 点を順に指示", K::kPointsMany, 10, u"点を順に指示", u"点を順に指示", u""},
      {u"1-%d 終点", K::kPointMinus, 1, u"%d 終点", u"%d 終点", u""},
      {u"2-", K::kPointMinus, 2, u"", u"", u""},
      {u"1ln 線を指示", K::kPick, 1, u"ln", u"線を指示", u""},
      {u"3ci", K::kPick, 3, u"ci", u"", u""},
      {u"2ch 文字を指示", K::kPick, 2, u"ch", u"文字を指示", u""},
      {u"c 【開始半径】R0 (m)/_/R0:", K::kOption, -1, u"【開始半径】R0 (m)", u"【開始半径】R0 (m)",
       u"/R0:"},
      {u"c【開始半径】R0 (m)/_/R0:", K::kOption, -1, u"【開始半径】R0 (m)", u"【開始半径】R0 (m)",
       u"/R0:"},
      {u"c倍率", K::kOption, -1, u"倍率", u"倍率", u""},
      {u"f 読むファイル", K::kFile, -1, u"読むファイル", u"読むファイル", u""},
      {u"c&&", K::kOptionAnd, -1, u"", u"", u""},
      {u"f&&", K::kFileAnd, -1, u"", u"", u""},
      {u"e", K::kEnd, -1, u"", u"", u""},
      {u":1", K::kSection, 1, u"", u"", u""},
      {u":12", K::kSection, 12, u"", u"", u""},
  };
  for (const Case& c : cases) {
    const DirectiveText d = ReadDirective(c.after_hash);
    // The text is turned into UTF-8 so that a failure names its case; EXPECT lets the remaining
    // cases run.
    const std::string shown = ToUtf8(c.after_hash);
    EXPECT_EQ(d.kind, c.kind) << shown;
    EXPECT_EQ(d.value, c.value) << shown;
    EXPECT_EQ(d.text, c.text) << shown;
    EXPECT_EQ(d.prompt, c.prompt) << shown;
    EXPECT_EQ(d.prefix, c.prefix) << shown;
  }
}

TEST(DirectivesTest, MenuItemsBetweenBars) {
  // The blank before the first bar is trimmed to an empty title, and the closing bar adds no third
  // item.
  DirectiveText d = ReadDirective(u"hm | 項目A | 項目B |");
  EXPECT_EQ(d.kind, K::kMenu);
  EXPECT_EQ(d.items, (std::vector<std::u16string>{u"項目A", u"項目B"}));
  EXPECT_EQ(d.title, u"");
  d = ReadDirective(u"hm|A|B|C");
  EXPECT_EQ(d.items, (std::vector<std::u16string>{u"A", u"B", u"C"}));
  // The text before the first bar is the menu's title, not item 1.
  d = ReadDirective(u"hm【要素入力】 |要素入力|道路作成あり|道路作成なし|");
  EXPECT_EQ(d.title, u"【要素入力】");
  EXPECT_EQ(d.items, (std::vector<std::u16string>{u"要素入力", u"道路作成あり", u"道路作成なし"}));
  d = ReadDirective(u"hm 処理を選んでください |円|線|");
  EXPECT_EQ(d.title, u"処理を選んでください");
  EXPECT_EQ(d.items, (std::vector<std::u16string>{u"円", u"線"}));
  // With no bar the whole text is the title and there are no items.
  d = ReadDirective(u"hm 項目なし");
  EXPECT_EQ(d.title, u"項目なし");
  EXPECT_TRUE(d.items.empty());
}

// A note after a directive that takes no text leaves it that directive,
// the note kept apart; letters run on make another name.
TEST(DirectivesTest, AKnownDirectiveWithANoteAfterIt) {
  struct Case {
    std::u16string after_hash;
    K kind;
    std::u16string trailing;
  };
  // A note beyond ASCII needs no blank before it, as in "hf←必須", while "hff" shows that a plain
  // letter joins the name.
  const Case cases[] = {
      {u"hf   ←必須", K::kFileName, u"←必須"},
      {u"hf←必須", K::kFileName, u"←必須"},
      {u"cd here", K::kCd, u"here"},
      {u"jww Windows 版", K::kListedJww, u"Windows 版"},
      {u"ht1 x", K::kTextKinds, u"x"},
      {u":2 線", K::kSection, u"線"},
      {u"hf", K::kFileName, u""},
      {u"h1 範囲", K::kSelection, u""},  // #h1 takes text: its prompt
      {u"hff", K::kUnknown, u""},
  };
  for (const Case& c : cases) {
    const DirectiveText d = ReadDirective(c.after_hash);
    EXPECT_EQ(d.kind, c.kind) << ToUtf8(c.after_hash);
    EXPECT_EQ(d.trailing, c.trailing) << ToUtf8(c.after_hash);
  }
}

TEST(DirectivesTest, UnknownOrOutOfRangeWithTheNearestKnownOne) {
  struct Case {
    std::u16string after_hash;
    std::string says;
    std::string nearest;
  };
  // An empty third field means that no hint is expected. Messages that name a range come without
  // one; "ho" and "hl" cost nothing against "#h0" and "#h1", since o and l count as 0 and 1.
  const Case cases[] = {
      {u"h9", "#h0 to #h4", ""},        {u"h10", "#h0 to #h4", ""},
      {u"ht5", "#ht1 to #ht4", ""},     {u"100", "#0 to #99", ""},
      {u"1#", "#2# to #99#", ""},       {u"jwww", "does not know", "#jww"},
      {u"zcc", "does not know", "#zc"}, {u"hff", "does not know", "#hf"},
      {u"ho", "does not know", "#h0"},  {u"hl", "does not know", "#h1"},
      {u" note", "does not know", ""},
  };
  for (const Case& c : cases) {
    const DirectiveText d = ReadDirective(c.after_hash);
    const std::string shown = ToUtf8(c.after_hash);
    EXPECT_EQ(d.kind, K::kUnknown) << shown;
    // Looks for a part of the English message, so the wording around it may change; the Japanese
    // one just has to be there.
    EXPECT_NE(d.why_en.find(c.says), std::string::npos) << shown << ": " << d.why_en;
    EXPECT_FALSE(d.why_ja.empty()) << shown;
    EXPECT_EQ(d.nearest, c.nearest) << shown;
  }
}

// The table and docs/directives.md say the same: every row is named there,
// with its source, and the rows whose meaning the sources leave open are
// the ones the page lists under what is not known.
TEST(DirectivesTest, TheDocumentNamesEveryRow) {
  std::ifstream in(std::string(JWKEYS_TESTDATA_DIR) + "/../../docs/directives.md");
  ASSERT_TRUE(in) << "docs/directives.md";
  std::stringstream whole;
  whole << in.rdbuf();
  const std::string doc = whole.str();
  const std::size_t open = doc.find("## What the sources leave open");
  // A search that starts from npos finds nothing, so without the heading each open row would be
  // reported.
  ASSERT_NE(open, std::string::npos);
  std::set<std::string> kinds;
  for (const DirectiveInfo& row : Directives()) {
    // The backticks close the name off, so "h1" is not found inside "h10".
    const std::string name = std::string("`#") + row.name + "`";
    EXPECT_NE(doc.find(name), std::string::npos) << name << " is not in docs/directives.md";
    const std::string_view source = row.source;
    const std::string_view here = "docs/directives.md#";
    // A row whose source is the page itself must have an anchor there: "docs/directives.md#menus"
    // asks for one with the id menus. Other sources must appear on the page in full.
    const std::string anchor = source.starts_with(here)
                                   ? "<a id=\"" + std::string(source.substr(here.size())) + "\">"
                                   : std::string(source);
    EXPECT_NE(doc.find(anchor), std::string::npos) << row.source;
    if (row.open_points) {
      EXPECT_NE(doc.find(name, open), std::string::npos)
          << name << " has open points the page does not list";
    }
    EXPECT_NE(std::string(row.en), "") << row.name;
    EXPECT_NE(std::string(row.ja), "") << row.name;
    kinds.insert(std::to_string(static_cast<int>(row.kind)));
  }
  // Every kind but kUnknown has a row.
  EXPECT_EQ(kinds.size(), static_cast<std::size_t>(K::kUnknown));
}

}  // namespace
}  // namespace jwkeys
