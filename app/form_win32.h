// The one window of jwkeys.exe: a small green panel with two notice lines
// and a status line, shown minimised. Showing it starts the run (FormShow)
// once the message loop is running; the run closes it, which ends the loop.
//
// Win32 handles are kept as opaque pointers here so that only the *_win32.cpp
// files see <windows.h>.
#ifndef JWKEYS_APP_FORM_WIN32_H_
#define JWKEYS_APP_FORM_WIN32_H_

#include <cstdint>
#include <string>

#include "app/run.h"
#include "platform/platform.h"

namespace jwkeys {

// The caption of the window, which is also the application's title (task
// bar button, error dialogs).
extern const char16_t kAppTitle[];

// "what failed: <the system's text for the last error> (error N)", worded
// by win32::ErrorMessage as every other Win32 failure is.
std::u16string LastErrorText(const std::u16string& what);

class MainWindow : public RunForm {
 public:
  // instance is the program's HINSTANCE.
  MainWindow(Platform& platform, void* instance);
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Registers the window class. False with *error worded on failure.
  bool Register(std::u16string* error);
  // Creates the window, hidden, at the design position. False with *error
  // worded on failure.
  bool Create(std::u16string* error);
  // Shows the window minimised; the run follows as soon as the message loop
  // delivers the message this posts. False with *error worded when that
  // message cannot be posted.
  bool Show(std::u16string* error);

  // --- RunForm ------------------------------------------------------------
  void Minimize() override;
  // Screen coordinates of the window's restored position, also while it is
  // minimised. Like a form's bounds they are the values last set, or where
  // the window moved while it was not minimised: the system may place a
  // minimised window's restored rectangle elsewhere (on screen), and a
  // position read from the window-position file must be saved unchanged.
  int Left() override;
  int Top() override;
  void SetPosition(int left, int top) override;
  void SetStatusText(const std::u16string& text) override;
  // A standard error dialog; the window stays until the user closes it.
  void ShowError(const std::u16string& message) override;
  void Close() override;

  // Called by the window procedure with the new window's handle on its
  // first message (WM_NCCREATE), before any other message is handled.
  void Attach(void* window);
  // The window procedure's dispatch, called for every message of the window.
  std::intptr_t HandleMessage(unsigned message, std::uintptr_t wparam, std::intptr_t lparam);

 private:
  void OnCreate();
  void OnPaint();
  void OnRun();
  void OnWindowPosChanged();
  void OnDestroy();

  Platform& platform_;
  void* instance_;          // HINSTANCE
  void* window_ = nullptr;  // HWND
  void* brush_ = nullptr;   // HBRUSH of the window colour
  void* fonts_[3] = {};     // HFONT of Label1, Label2, LabelM
  std::u16string status_;
  int left_ = 0;  // the design position until set
  int top_ = 0;
};

}  // namespace jwkeys

#endif  // JWKEYS_APP_FORM_WIN32_H_
