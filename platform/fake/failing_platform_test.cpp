/*
 * Arms one kind of failure after another on a failing platform stacked on a recording one, and
 * checks both sides: what the caller is told, and what reached the fake underneath. Most tests
 * also go past the armed count to show that calls work again, and compare the failure counters.
 * The window test makes its checks during and after an enumeration, because the moment of
 * vanishing is what matters there.
 */
#include "platform/fake/failing_platform.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/fake/recording_platform.h"

namespace jwkeys {
namespace {

// The fake must be declared first: the failing platform keeps a reference to it, and members are
// built in order and destroyed in reverse. Each test gets a new pair, so counters start at 0.
class FailingPlatformTest : public ::testing::Test {
 protected:
  RecordingPlatform fake_;
  FailingPlatform failing_{fake_};
};

TEST_F(FailingPlatformTest, WriteFailsAtCreationWithoutTouchingTheFile) {
  fake_.files[u"a.txt"] = "old";
  failing_.FailWrites(WriteFault::kAtCreation, u"a.txt", 1);
  EXPECT_FALSE(failing_.WriteWholeFile(u"a.txt", "new content"));
  EXPECT_EQ(fake_.files[u"a.txt"], "old");
  // Another path does not match the arm and leaves its single failure already spent on a.txt out
  // of the count below.
  EXPECT_TRUE(failing_.WriteWholeFile(u"b.txt", "other path"));
  EXPECT_TRUE(failing_.WriteWholeFile(u"a.txt", "armed once only"));
  EXPECT_EQ(fake_.files[u"a.txt"], "armed once only");
  EXPECT_EQ(failing_.failed_writes, 1);
}

TEST_F(FailingPlatformTest, WriteFailingMidWayLeavesAPartialFile) {
  failing_.FailWrites(WriteFault::kMidWrite, {}, FailingPlatform::kForGood, 4);
  EXPECT_FALSE(failing_.WriteWholeFile(u"a.txt", "0123456789"));
  EXPECT_EQ(fake_.files[u"a.txt"], "0123");
  // Data shorter than the prefix still fails before its end.
  EXPECT_FALSE(failing_.WriteWholeFile(u"b.txt", "xy"));
  // The prefix is capped at one byte less than the data: the limit is 4, but xy has two bytes, so
  // one is kept.
  EXPECT_EQ(fake_.files[u"b.txt"], "x");
  EXPECT_EQ(failing_.failed_writes, 2);
}

TEST_F(FailingPlatformTest, ReadsAndRemovesFailWhenArmed) {
  fake_.files[u"a.txt"] = "data";
  failing_.FailReads(u"a.txt", 1);
  failing_.FailRemoves(u"a.txt", 1);
  // Differs from the file's content, so the later check shows that the second read filled it.
  std::string bytes = "untouched";
  EXPECT_FALSE(failing_.ReadWholeFile(u"a.txt", &bytes));
  EXPECT_FALSE(failing_.RemoveFile(u"a.txt"));
  EXPECT_TRUE(failing_.FileExists(u"a.txt"));
  EXPECT_TRUE(failing_.ReadWholeFile(u"a.txt", &bytes));
  EXPECT_EQ(bytes, "data");
  EXPECT_TRUE(failing_.RemoveFile(u"a.txt"));
  EXPECT_FALSE(failing_.FileExists(u"a.txt"));
}

TEST_F(FailingPlatformTest, RenameFailsOntoTheArmedPathOnly) {
  fake_.files[u"new.txt"] = "new";
  fake_.files[u"out.txt"] = "old";
  // The arm names the target of the rename, not the source.
  failing_.FailRenames(u"out.txt", 1);
  EXPECT_FALSE(failing_.RenameFile(u"new.txt", u"out.txt"));
  EXPECT_EQ(fake_.files[u"out.txt"], "old");
  EXPECT_EQ(fake_.files[u"new.txt"], "new");
  EXPECT_EQ(failing_.failed_renames, 1);
  EXPECT_TRUE(failing_.RenameFile(u"new.txt", u"out.txt"));
  EXPECT_EQ(fake_.files[u"out.txt"], "new");
  EXPECT_FALSE(failing_.FileExists(u"new.txt"));
}

// All of a reader's bytes, in pieces of at most three, and how it ended:
// 0 at the end of the file, -1 when reading failed.
std::pair<std::string, std::ptrdiff_t> ReadAll(FileReader& reader) {
  std::string bytes;
  // Smaller than the allowance of 4 used below, so that the limit has to hold across calls: reads
  // of 3 and 1 bytes, then -1.
  char buffer[3];
  for (;;) {
    const std::ptrdiff_t got = reader.Read(buffer, sizeof buffer);
    if (got <= 0) return {bytes, got};
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
}

TEST_F(FailingPlatformTest, OpeningForReadingFailsAtOnceOrPartWay) {
  using Outcome = std::pair<std::string, std::ptrdiff_t>;
  fake_.files[u"a.txt"] = "0123456789";
  fake_.files[u"b.txt"] = "xy";
  failing_.FailReads(u"a.txt", 1);
  EXPECT_EQ(failing_.OpenForReading(u"a.txt"), nullptr);
  // Opening b.txt does not match and uses nothing up. Of the three opens of a.txt, the first
  // spends the skip, the second stops after four bytes, and the third finds the arm empty.
  failing_.FailReadsPartWay(4, u"a.txt", /*succeed_first=*/1, /*times=*/1);
  EXPECT_EQ(ReadAll(*failing_.OpenForReading(u"b.txt")), (Outcome{"xy", 0}));
  EXPECT_EQ(ReadAll(*failing_.OpenForReading(u"a.txt")), (Outcome{"0123456789", 0}));
  EXPECT_EQ(ReadAll(*failing_.OpenForReading(u"a.txt")), (Outcome{"0123", -1}));
  EXPECT_EQ(ReadAll(*failing_.OpenForReading(u"a.txt")), (Outcome{"0123456789", 0}));
  failing_.FailReadsPartWay(FailingPlatform::kWholeFile);
  EXPECT_EQ(ReadAll(*failing_.OpenForReading(u"b.txt")), (Outcome{"xy", -1}));
  // The inner platform has no such file, so null comes back although the endless arm is live, and
  // partial_reads does not grow.
  EXPECT_EQ(failing_.OpenForReading(u"missing.txt"), nullptr);
  // One refused open, four under the first part-way arm and two under the second make 7.
  EXPECT_EQ(failing_.opens_for_reading, 7);
  EXPECT_EQ(failing_.failed_reads, 1);
  EXPECT_EQ(failing_.partial_reads, 2);
}

TEST_F(FailingPlatformTest, ClipboardHeldForAWhileThenFree) {
  failing_.HoldClipboard(2);
  EXPECT_THROW(failing_.SetClipboardText(u"a"), PlatformError);
  EXPECT_THROW(failing_.SetClipboardText(u"a"), PlatformError);
  failing_.SetClipboardText(u"b");
  EXPECT_EQ(fake_.clipboard_history, std::vector<std::u16string>{u"b"});
  // Two refused attempts and the one that got through.
  EXPECT_EQ(failing_.clipboard_attempts, 3);
  EXPECT_EQ(failing_.failed_clipboard_attempts, 2);

  failing_.HoldClipboard(FailingPlatform::kForGood);
  // Many rounds show that an endless arm does not run out; the history below still holds only the
  // earlier b.
  for (int i = 0; i < 50; ++i) EXPECT_THROW(failing_.SetClipboardText(u"c"), PlatformError);
  EXPECT_EQ(fake_.clipboard_history.size(), 1u);
}

TEST_F(FailingPlatformTest, UpperCaseFailsAfterTheGivenSuccesses) {
  failing_.FailUpperCase(1, 1);
  EXPECT_EQ(failing_.UpperCase(u"ab"), u"AB");
  EXPECT_THROW(failing_.UpperCase(u"ab"), PlatformError);
  EXPECT_EQ(failing_.UpperCase(u"cd"), u"CD");
  EXPECT_EQ(failing_.failed_upper_cases, 1);
}

TEST_F(FailingPlatformTest, WindowVanishesWhenTheEnumerationIsOver) {
  fake_.windows = {{7, u"jw_win - a.jww"}, {8, u"other"}};
  failing_.VanishAfterEnumeration(7);
  std::vector<WindowId> seen;
  failing_.EnumTopLevelWindows([&](WindowId w) {
    seen.push_back(w);
    // Inside the visit the window must still exist, since it vanishes only once the enumeration is
    // over.
    EXPECT_TRUE(failing_.WindowExists(w));
    return true;
  });
  EXPECT_EQ(seen, (std::vector<WindowId>{7, 8}));
  EXPECT_FALSE(failing_.WindowExists(7));
  EXPECT_FALSE(failing_.WindowVisible(7));
  EXPECT_EQ(failing_.WindowTitle(7), u"");
  EXPECT_TRUE(failing_.WindowExists(8));
  // Emptied so that the check below sees only what the three operations on the vanished window
  // pass on, which must be nothing.
  fake_.calls.clear();
  failing_.ShowInCurrentState(7);
  failing_.RestoreMinimized(7);
  failing_.BringToFront(7);
  EXPECT_TRUE(fake_.calls.empty());
  seen.clear();
  failing_.EnumTopLevelWindows([&](WindowId w) {
    seen.push_back(w);
    return true;
  });
  // The fake still lists window 7; the failing platform skips it without ending the enumeration,
  // so 8 is reached.
  EXPECT_EQ(seen, std::vector<WindowId>{8});
}

}  // namespace
}  // namespace jwkeys
