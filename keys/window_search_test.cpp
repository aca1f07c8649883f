/*
 * Runs KeySender against a scripted platform, first for the window search and then for the keys
 * sent to the window found. FindJwwWindow leaves its result in JwwWnd and the name it looked for
 * in ZumenName; the sending calls work on JwwWnd, so those tests search first. What happened is
 * read back from the fake's lists of calls, waits and keys.
 */
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "keys/keys.h"
#include "myfunc/myfunc.h"
#include "platform/fake/failing_platform.h"
#include "platform/fake/recording_platform.h"

namespace jwkeys {
namespace {

TEST(FindJwwWindowTest, DrawingNameIsTheUpperCasedFileNamePart) {
  // The name starts after the last backslash or colon, so "C:\a:b\c.jww" gives C.JWW, while a
  // forward slash is kept as part of the name. A path with nothing after the cut falls back to the
  // untitled name.
  const struct {
    std::u16string path;
    std::u16string name;
  } cases[] = {
      {u"C:\\work\\plan.jww", u"PLAN.JWW"},
      {u"D:plan.jww", u"PLAN.JWW"},
      {u"plan.jww", u"PLAN.JWW"},
      {u"C:\\a:b\\c.jww", u"C.JWW"},
      {u"C:\\dir/sub/x.jww", u"DIR/SUB/X.JWW"},
      {u"", u"無題"},
      {u"C:\\work\\", u"無題"},
      {u"C:", u"無題"},
  };
  for (const auto& c : cases) {
    RecordingPlatform fake;
    KeySender sender(fake);
    // The fake has no windows, so the search fails, yet ZumenName is set before the enumeration
    // starts and can still be checked.
    EXPECT_FALSE(sender.FindJwwWindow(c.path));
    EXPECT_EQ(sender.ZumenName, c.name) << ToUtf8(c.path);
  }
}

TEST(FindJwwWindowTest, WhichTitlesQualify) {
  // The drawing name may stand anywhere in the title and in either case, which is why a.jww is
  // found inside aa.jww; "jw_win" must match exactly. The two block markers together qualify a
  // window whatever the drawing and in either order, but one alone does not. In the last row 7 +
  // 239 + 8 units make exactly 254, so the name just fits; in the row before, "jw_win" starts at
  // unit 250 and is cut.
  const struct {
    std::u16string path;
    std::u16string title;
    bool found;
  } cases[] = {
      {u"C:\\work\\plan.jww", u"Plan.Jww - jw_win", true},
      {u"C:\\work\\plan.jww", u"Plan.Jww - JW_WIN", false},
      {u"C:\\work\\plan.jww", u"other.jww - jw_win", false},
      {u"C:\\work\\plan.jww", u"plan.jww - Notepad", false},
      {u"a.jww", u"C:\\x\\aa.jww - jw_win", true},
      {u"", u"無題 - jw_win", true},
      {u"", u"◆◆◆ブロック図形【部品】編集中◆◆◆", true},
      {u"C:\\work\\plan.jww", u"】編集中◆◆◆ x ◆◆◆ブロック図形【", true},
      {u"C:\\work\\plan.jww", u"◆◆◆ブロック図形【部品】 jw_win", false},
      {u"C:\\work\\plan.jww", u"", false},
      // Only the first 254 units of a title are seen.
      {u"plan.jww", std::u16string(250, u'x') + u"jw_win plan.jww", false},
      {u"plan.jww", u"jw_win " + std::u16string(239, u'x') + u"plan.jww", true},
  };
  for (const auto& c : cases) {
    RecordingPlatform fake;
    fake.windows.push_back({.id = 3, .title = c.title});
    KeySender sender(fake);
    EXPECT_EQ(sender.FindJwwWindow(c.path), c.found) << ToUtf8(c.title);
    EXPECT_EQ(sender.JwwWnd, c.found ? 3u : 0u);
  }
}

TEST(FindJwwWindowTest, OwnedAndInvisibleWindowsArePassedOverAndTheFirstWins) {
  RecordingPlatform fake;
  // Windows 4 and 5 both qualify although their folders differ, because only PLAN.JWW is looked
  // for; the earlier one is kept.
  fake.windows = {
      {.id = 1, .title = u"plan.jww - jw_win", .owner = 9},
      {.id = 2, .title = u"plan.jww - jw_win", .visible = false},
      {.id = 3, .title = u"Notepad"},
      {.id = 4, .title = u"D:\\b\\plan.jww - jw_win"},
      {.id = 5, .title = u"C:\\a\\plan.jww - jw_win"},
  };
  KeySender sender(fake);
  EXPECT_TRUE(sender.FindJwwWindow(u"C:\\a\\plan.jww"));
  EXPECT_EQ(sender.JwwWnd, 4u);
}

// Of the windows that qualify, the one whose process started jwkeys (Jw_cad
// 10, which ran cmd.exe 50, which ran jwkeys 100) wins; the system's ghost of
// a hung window never qualifies; without an ancestor's window the first
// qualifying window wins, as before.
TEST(FindJwwWindowTest, TheJwCadThatRanTheBatWins) {
  const ScriptedWindow other{.id = 1, .title = u"無題 - jw_win", .process = 30};
  const ScriptedWindow ours{.id = 2, .title = u"無題 - jw_win", .process = 10};
  const ScriptedWindow ghost{
      .id = 3, .title = u"無題 - jw_win (応答なし)", .process = 40, .ghost = true};
  // Belongs to the ancestor process 10 but lacks "jw_win" in its title: the process alone does not
  // make a window qualify.
  const ScriptedWindow notepad{.id = 4, .title = u"無題 - メモ帳", .process = 10};
  // Each entry maps a process to its parent, so the walk from 100 collects 50, 10 and 5. Process
  // 10 is reached only through 50, which shows that the whole chain counts and not just the direct
  // parent.
  const std::map<std::uint32_t, std::uint32_t> bat = {{100, 50}, {50, 10}, {10, 5}};
  // In the "circle" row the walk goes 50, 60 and meets 50 again; in "circle through us" it goes 50
  // and comes back to 100. Both end there, and as neither chain holds 30 or 10, the first window
  // stays the choice.
  const struct {
    const char* what;
    std::vector<ScriptedWindow> windows;
    std::map<std::uint32_t, std::uint32_t> parents;
    WindowId found;
  } cases[] = {
      {"ancestor's window second", {other, ours}, bat, 2},
      {"ancestor's window first", {ours, other}, bat, 2},
      {"ghost in front", {ghost, notepad, other, ours}, bat, 2},
      {"ghost in front, no ancestor", {ghost, other, ours}, {}, 1},
      {"only a ghost", {ghost}, bat, 0},
      {"no ancestor's window", {other, ours}, {{100, 50}, {50, 7}}, 1},
      {"started by hand", {other, ours}, {}, 1},
      // Reused ids may make the recorded chain a circle: the walk ends.
      {"circle", {other, ours}, {{100, 50}, {50, 60}, {60, 50}}, 1},
      {"circle through us", {other, ours}, {{100, 50}, {50, 100}}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingPlatform fake;
    fake.windows = c.windows;
    fake.current_process = 100;
    fake.parents = c.parents;
    // A new sender for each row is needed: IsAncestor reads the process chain once and keeps it,
    // so a shared sender would judge later rows by the first row's parents.
    KeySender sender(fake);
    // The empty path makes the search look for the untitled name, which all the titles above
    // contain.
    EXPECT_EQ(sender.FindJwwWindow(u""), c.found != 0);
    EXPECT_EQ(sender.JwwWnd, c.found);
  }
}

// The keys then go to that window, and the check before each group compares
// the front window with its process.
TEST(FindJwwWindowTest, KeysGoToTheAncestorsWindow) {
  RecordingPlatform fake;
  fake.windows = {{.id = 1, .title = u"無題 - jw_win", .process = 30},
                  {.id = 2, .title = u"無題 - jw_win", .process = 10}};
  fake.current_process = 100;
  fake.parents = {{100, 50}, {50, 10}};
  // Once the first group is in, the other Jw_cad comes to the front.
  fake.after_key = [&fake] {
    // One plain letter makes three key events, down and two ups, so a count of 3 marks the end of
    // the group "a".
    if (fake.keys_sent.size() == 3) fake.foreground = 1;
  };
  KeySender sender(fake);
  // A path ending in a backslash has no file name part, so the untitled windows match.
  ASSERT_TRUE(sender.FindJwwWindow(u"C:\\jww\\"));
  EXPECT_EQ(sender.SendMessageText(u"ab"), SendResult::kNotInFront);
  // A single "show" and "front" proves that window 2 is not brought back to the front for "b"; the
  // script ends instead.
  EXPECT_EQ(fake.calls, (std::vector<std::string>{"enum", "show 2", "front 2"}));
  EXPECT_EQ(KeyEventText(fake.keys_sent), "d65 u65 u65");
}

TEST(FindJwwWindowTest, FailingCaseMappingStopsTheEnumerationAndIsRaised) {
  RecordingPlatform fake;
  FailingPlatform failing(fake);
  fake.windows = {{.id = 3, .title = u"x"}, {.id = 4, .title = u"y"}};
  // The drawing name is upper-cased, then the first window title fails.
  failing.FailUpperCase(/*succeed_first=*/1);
  KeySender sender(failing);
  EXPECT_THROW(sender.FindJwwWindow(u"plan.jww"), PlatformError);
  // One failure means that the second title was never upper-cased, so the enumeration did stop at
  // window 3.
  EXPECT_EQ(failing.failed_upper_cases, 1);
  // The search clears JwwWnd before anything can throw, so after the error no window is set.
  EXPECT_EQ(sender.JwwWnd, 0u);
}

class SendToJwwTest : public ::testing::Test {
 protected:
  SendToJwwTest() : sender_(fake_) {
    fake_.windows.push_back({.id = 4, .title = u"plan.jww - jw_win"});
  }
  // Declared before sender_, which is built on it, so that it is constructed first and destroyed
  // last.
  RecordingPlatform fake_;
  KeySender sender_;
};

TEST_F(SendToJwwTest, ShowsActivatesAndPlays) {
  ASSERT_TRUE(sender_.FindJwwWindow(u"plan.jww"));
  sender_.SendToJww(u"a");
  EXPECT_EQ(fake_.calls, (std::vector<std::string>{"enum", "show 4", "front 4"}));
  EXPECT_EQ(KeyEventText(fake_.keys_sent), "d65 u65 u65");
}

TEST_F(SendToJwwTest, MinimisedWindowIsRestoredFirst) {
  fake_.windows[0].minimized = true;
  ASSERT_TRUE(sender_.FindJwwWindow(u"plan.jww"));
  sender_.SendToJww(u"a");
  // The restore must come between showing the window and bringing it to the front.
  EXPECT_EQ(fake_.calls, (std::vector<std::string>{"enum", "show 4", "restore 4", "front 4"}));
  EXPECT_FALSE(fake_.windows[0].minimized);
}

TEST_F(SendToJwwTest, WindowGoneSinceTheSearchGetsNothing) {
  // The window vanishes after the search has stored it, so FindJwwWindow still succeeds and JwwWnd
  // still holds 4.
  fake_.after_enumeration = [this] { fake_.windows[0].exists = false; };
  ASSERT_TRUE(sender_.FindJwwWindow(u"plan.jww"));
  sender_.SendToJww(u"a");
  EXPECT_EQ(fake_.calls, std::vector<std::string>{"enum"});
  EXPECT_TRUE(fake_.keys_sent.empty());
  // Not even the wait before the first group takes place.
  EXPECT_TRUE(fake_.waits.empty());
}

TEST_F(SendToJwwTest, NoWindowFoundGetsNothing) {
  EXPECT_FALSE(sender_.FindJwwWindow(u"other.jww"));
  // JwwWnd is 0 after the failed search, so the script is dropped as a whole, the clipboard escape
  // and the key alike.
  sender_.SendMessageText(u"{Xtext}a");
  EXPECT_TRUE(fake_.keys_sent.empty());
  EXPECT_EQ(fake_.calls, std::vector<std::string>{"enum"});
}

}  // namespace
}  // namespace jwkeys
