// What only the Win32 side does: a desktop with windows and a clipboard.
// Needs an X display under Wine (the test script provides one).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/system_platform.h"
#include "platform/win32/win32.h"

namespace jwkeys {
namespace {

// The clipboard's Unicode text, read the plain Win32 way; "(none)" when
// there is none or the clipboard cannot be opened.
std::u16string ReadClipboard() {
  if (!OpenClipboard(nullptr)) return u"(cannot open)";
  std::u16string text = u"(none)";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* p = static_cast<const char16_t*>(GlobalLock(data))) {
      text = p;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

TEST(Win32Platform, ClipboardTakesTextAgainAndAgain) {
  auto platform = MakeSystemPlatform();
  // One attempt each; the clipboard is free, so none may fail.
  for (const std::u16string text : {u"first", u"\u6771\u4EAC \U0001F600", u""}) {
    EXPECT_NO_THROW(platform->SetClipboardText(text));
    EXPECT_EQ(ReadClipboard(), text);
  }
}

// A visible top-level window of the test's own, destroyed at the end.
class OwnWindow {
 public:
  explicit OwnWindow(const wchar_t* title) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"jwkeys.test.window";
    RegisterClassW(&wc);  // a second test registers it again: already there
    hwnd_ = CreateWindowExW(0, wc.lpszClassName, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10,
                            200, 100, nullptr, nullptr, wc.hInstance, nullptr);
  }
  ~OwnWindow() {
    if (hwnd_ != nullptr) DestroyWindow(hwnd_);
  }
  OwnWindow(const OwnWindow&) = delete;
  OwnWindow& operator=(const OwnWindow&) = delete;
  WindowId id() const { return reinterpret_cast<WindowId>(hwnd_); }

 private:
  HWND hwnd_ = nullptr;
};

TEST(Win32Platform, EnumerationFindsOurWindowAndStopsWhenAsked) {
  auto platform = MakeSystemPlatform();
  OwnWindow own(L"jwkeys test 東京.jww - jw_win");
  ASSERT_NE(own.id(), 0u);
  int visited = 0;
  bool found = false;
  platform->EnumTopLevelWindows([&](WindowId w) {
    ++visited;
    found = w == own.id();
    return !found;  // stop at ours
  });
  ASSERT_TRUE(found);
  EXPECT_GE(visited, 1);
  EXPECT_TRUE(platform->WindowExists(own.id()));
  EXPECT_TRUE(platform->WindowVisible(own.id()));
  EXPECT_EQ(platform->WindowOwner(own.id()), 0u);
  EXPECT_EQ(platform->WindowTitle(own.id()), u"jwkeys test 東京.jww - jw_win");
  EXPECT_EQ(platform->WindowProcess(own.id()), GetCurrentProcessId());

  int after_stop = 0;
  platform->EnumTopLevelWindows([&](WindowId) { return ++after_stop, false; });
  EXPECT_EQ(after_stop, 1);

  EXPECT_FALSE(platform->WindowExists(0));
  EXPECT_EQ(platform->WindowTitle(0), u"");
  EXPECT_EQ(platform->WindowProcess(0), 0u);
}

TEST(Win32Platform, OurWindowComesToTheFrontWithTheFocus) {
  auto platform = MakeSystemPlatform();
  OwnWindow own(L"jwkeys test front");
  ASSERT_NE(own.id(), 0u);
  ASSERT_TRUE(platform->BringToFront(own.id()));
  EXPECT_EQ(platform->ForegroundWindow(), own.id());
  EXPECT_TRUE(platform->ThreadHasFocus(own.id()));
  // The second way in, with the foreground already ours, works as well.
  EXPECT_TRUE(platform->ForceToFront(own.id()));
  EXPECT_EQ(platform->ForegroundWindow(), own.id());
}

TEST(Win32Platform, AnExceptionFromTheVisitorReachesTheCaller) {
  auto platform = MakeSystemPlatform();
  OwnWindow own(L"jwkeys test throw");
  EXPECT_THROW(platform->EnumTopLevelWindows([](WindowId) -> bool { throw PlatformError("x"); }),
               PlatformError);
}

}  // namespace
}  // namespace jwkeys
