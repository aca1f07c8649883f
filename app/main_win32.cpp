// The entry of jwkeys.exe: one window, shown minimised, whose showing runs
// the whole message-sending run and whose closing ends the program.
#include <windows.h>

#include <memory>
#include <string>

#include "app/form_win32.h"
#include "platform/system_platform.h"

namespace {

int Fail(const std::u16string& text) {
  MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(text.c_str()),
              reinterpret_cast<const wchar_t*>(jwkeys::kAppTitle), MB_OK | MB_ICONERROR);
  return 1;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  std::unique_ptr<jwkeys::Platform> platform = jwkeys::MakeSystemPlatform();
  jwkeys::MainWindow window(*platform, instance);
  std::u16string error;
  if (!window.Register(&error) || !window.Create(&error) || !window.Show(&error)) {
    return Fail(error);
  }

  MSG msg;
  BOOL got;
  while ((got = GetMessageW(&msg, nullptr, 0, 0)) != 0) {
    if (got == -1) return Fail(jwkeys::LastErrorText(u"GetMessageW"));
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}
