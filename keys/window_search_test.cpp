#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "keys/keys.h"
#include "myfunc/myfunc.h"
#include "platform/fake/fake_platform.h"

namespace jwkeys {
namespace {

TEST(FindJwwWindowTest, DrawingNameIsTheUpperCasedFileNamePart) {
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
    FakePlatform fake;
    KeySender sender(fake);
    EXPECT_FALSE(sender.FindJwwWindow(c.path));
    EXPECT_EQ(sender.ZumenName, c.name) << ToUtf8(c.path);
  }
}

TEST(FindJwwWindowTest, WhichTitlesQualify) {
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
    FakePlatform fake;
    fake.windows.push_back({.id = 3, .title = c.title});
    KeySender sender(fake);
    EXPECT_EQ(sender.FindJwwWindow(c.path), c.found) << ToUtf8(c.title);
    EXPECT_EQ(sender.JwwWnd, c.found ? 3u : 0u);
  }
}

TEST(FindJwwWindowTest, OwnedAndInvisibleWindowsArePassedOverAndTheFirstWins) {
  FakePlatform fake;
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

// Upper-cases the drawing name, then fails on the first window title.
class TitleCaseFailsPlatform : public FakePlatform {
 public:
  int upper_calls = 0;
  std::u16string UpperCase(std::u16string_view s) override {
    if (++upper_calls > 1) throw PlatformError("upper-casing failed");
    return FakePlatform::UpperCase(s);
  }
};

TEST(FindJwwWindowTest, FailingCaseMappingStopsTheEnumerationAndIsRaised) {
  TitleCaseFailsPlatform fake;
  fake.windows = {{.id = 3, .title = u"x"}, {.id = 4, .title = u"y"}};
  KeySender sender(fake);
  EXPECT_THROW(sender.FindJwwWindow(u"plan.jww"), PlatformError);
  EXPECT_EQ(fake.upper_calls, 2);
  EXPECT_EQ(sender.JwwWnd, 0u);
}

class SendToJwwTest : public ::testing::Test {
 protected:
  SendToJwwTest() : sender_(fake_) {
    fake_.windows.push_back({.id = 4, .title = u"plan.jww - jw_win"});
  }
  FakePlatform fake_;
  KeySender sender_;
};

TEST_F(SendToJwwTest, ShowsActivatesAndPlays) {
  ASSERT_TRUE(sender_.FindJwwWindow(u"plan.jww"));
  sender_.SendToJww(u"a");
  EXPECT_EQ(fake_.calls, (std::vector<std::string>{"enum", "show 4", "front 4"}));
  EXPECT_EQ(fake_.keys_sent.size(), 3u);
}

TEST_F(SendToJwwTest, MinimisedWindowIsRestoredFirst) {
  fake_.windows[0].minimized = true;
  ASSERT_TRUE(sender_.FindJwwWindow(u"plan.jww"));
  sender_.SendToJww(u"a");
  EXPECT_EQ(fake_.calls, (std::vector<std::string>{"enum", "show 4", "restore 4", "front 4"}));
  EXPECT_FALSE(fake_.windows[0].minimized);
}

TEST_F(SendToJwwTest, WindowGoneSinceTheSearchGetsNothing) {
  fake_.after_enumeration = [this] { fake_.windows[0].exists = false; };
  ASSERT_TRUE(sender_.FindJwwWindow(u"plan.jww"));
  sender_.SendToJww(u"a");
  EXPECT_EQ(fake_.calls, std::vector<std::string>{"enum"});
  EXPECT_TRUE(fake_.keys_sent.empty());
  EXPECT_TRUE(fake_.waits.empty());
}

TEST_F(SendToJwwTest, NoWindowFoundGetsNothing) {
  EXPECT_FALSE(sender_.FindJwwWindow(u"other.jww"));
  sender_.SendMessageText(u"{Xtext}a");
  EXPECT_TRUE(fake_.keys_sent.empty());
  EXPECT_EQ(fake_.calls, std::vector<std::string>{"enum"});
}

}  // namespace
}  // namespace jwkeys
