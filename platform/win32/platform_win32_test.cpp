// What only the Win32 side does: a desktop with windows and a clipboard.
// Needs an X display under Wine (the test script provides one).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/system_platform.h"

namespace jwkeys {
namespace {

TEST(Win32Platform, ClipboardTakesTextAgainAndAgain) {
  auto platform = MakeSystemPlatform();
  // One attempt each; the clipboard is free, so none may fail.
  EXPECT_NO_THROW(platform->SetClipboardText(u"first"));
  EXPECT_NO_THROW(platform->SetClipboardText(u"\u6771\u4EAC \U0001F600"));
  EXPECT_NO_THROW(platform->SetClipboardText(u""));
}

TEST(Win32Platform, EnumeratesAndStopsWhenAsked) {
  auto platform = MakeSystemPlatform();
  int visited = 0;
  platform->EnumTopLevelWindows([&](WindowId w) {
    ++visited;
    EXPECT_TRUE(platform->WindowExists(w));
    EXPECT_LE(platform->WindowTitle(w).size(), 254u);
    return false;  // stop after the first
  });
  EXPECT_LE(visited, 1);
  EXPECT_FALSE(platform->WindowExists(0));
  EXPECT_EQ(platform->WindowTitle(0), u"");
}

TEST(Win32Platform, AnExceptionFromTheVisitorReachesTheCaller) {
  auto platform = MakeSystemPlatform();
  bool any = false;
  platform->EnumTopLevelWindows([&](WindowId) { return any = true, false; });
  if (!any) GTEST_SKIP() << "no top-level window to visit";
  EXPECT_THROW(platform->EnumTopLevelWindows([](WindowId) -> bool { throw PlatformError("x"); }),
               PlatformError);
}

}  // namespace
}  // namespace jwkeys
