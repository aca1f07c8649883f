#include "play/readback.h"

#include <gtest/gtest.h>

namespace jwkeys {
namespace {

ReadBack Sort(const std::vector<std::u16string>& lines) {
  ReadBack r;
  int n = 0;
  for (const std::u16string& line : lines) ReadBackLine(line, ++n, r);
  return r;
}

TEST(JwcReadBackTest, OutcomeByTheProtocolLines) {
  EXPECT_EQ(Sort({u"hq"}).outcome, ReadBackOutcome::kNotRun);
  // hq left at the top counts, whatever follows.
  EXPECT_EQ(Sort({u"hq", u"0 0 1 1"}).outcome, ReadBackOutcome::kNotRun);
  EXPECT_EQ(Sort({u"0 0 1 1", u"hq"}).outcome, ReadBackOutcome::kDone);
  EXPECT_EQ(Sort({}).outcome, ReadBackOutcome::kDone);
  ReadBack e = Sort({u"h#first", u"he範囲を選んでください", u"heagain"});
  EXPECT_EQ(e.outcome, ReadBackOutcome::kError);
  EXPECT_EQ(e.error, u"範囲を選んでください");
  EXPECT_EQ(e.notices, (std::vector<std::u16string>{u"first"}));
  ReadBack d = Sort({u"hd", u"hr", u"h/next.bat", u"h#送信しました"});
  EXPECT_EQ(d.outcome, ReadBackOutcome::kDone);
  EXPECT_TRUE(d.delete_selection && d.repeat);
  EXPECT_EQ(d.chain, u"next.bat");
  EXPECT_EQ(d.notices, (std::vector<std::u16string>{u"送信しました"}));
  EXPECT_TRUE(d.drawing_lines.empty());
}

TEST(JwcReadBackTest, DrawingLinesAndLinesThatCannotBePlaced) {
  ReadBack r = Sort({u"lc2", u"1 2 3 4", u"ci 0 0 5", u"ci 0 0 5 0 90", u"ci 0 0 5 0 90 1 0",
                     u"ch 0 0 1 0 \"a b c", u"pt 1 1", u"sl 0 0 1 1", u"", u"ci 0 0", u"1 2 3",
                     u"xyz", u"pt 1 1 2", u"ch 0 0 \"x"});
  EXPECT_EQ(r.drawing_lines,
            (std::vector<std::u16string>{u"lc2", u"1 2 3 4", u"ci 0 0 5", u"ci 0 0 5 0 90 1 0",
                                         u"ci 0 0 5 0 90 1 0", u"ch 0 0 1 0 \"a b c", u"pt 1 1",
                                         u"sl 0 0 1 1"}));
  EXPECT_EQ(r.five_number_arcs, 1);
  ASSERT_EQ(r.unplaced_count, 5);
  EXPECT_EQ(r.unplaced[0].number, 10);
  EXPECT_EQ(r.unplaced[0].text, u"ci 0 0");
  EXPECT_EQ(r.unplaced[4].text, u"ch 0 0 \"x");
}

TEST(JwcReadBackTest, ManyBadLinesAreCountedButKeptFew) {
  ReadBack r;
  for (int i = 1; i <= 5000; ++i) ReadBackLine(u"\x01garbage", i, r);
  EXPECT_EQ(r.unplaced_count, 5000);
  EXPECT_EQ(r.unplaced.size(), kMaxUnplaced);
}

}  // namespace
}  // namespace jwkeys
