#include <windows.h>

#include "myfunc/myfunc.h"
#include "play/run_standin.h"
#include "play/standin_window.h"
#include "tools/jwc/output.h"

namespace jwkeys {

namespace {

// The window of this thread's stand-in, kept when the stand-in ends and
// taken again by the next one on the thread. It is never destroyed here:
// hiding or destroying a shown window costs up to 2 s under Wine on a
// display without a window manager, where Wine waits for one to withdraw
// it, and the system destroys a thread's windows when the thread ends.
thread_local HWND t_window = nullptr;

class Standin : public RunStandin, public StandinHandler {
 public:
  bool Open(const std::u16string& title, std::string* why) {
    if (!RegisterStandin(this, why)) return false;
    if (t_window != nullptr && IsWindow(t_window)) {
      window_ = reinterpret_cast<std::uintptr_t>(t_window);
      NextRun(title);
      return true;
    }
    window_ = MakeStandinWindow(title, 0, 1, 100, 100);
    if (window_ == 0) {
      *why = "CreateWindow failed (error " + std::to_string(GetLastError()) + ")";
      return false;
    }
    t_window = reinterpret_cast<HWND>(window_);
    ShowWindow(t_window, SW_SHOWNORMAL);
    Serve();
    return true;
  }
  ~Standin() override {
    if (window_ == 0) return;
    // No title: no jwkeys.exe takes the window while no run is on.
    Serve();
    SetWindowTextW(reinterpret_cast<HWND>(window_), L"");
    UnregisterStandin(this);
  }

  void Serve() override {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) continue;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }

  void NextRun(const std::u16string& title) override {
    Serve();
    SetWindowTextW(reinterpret_cast<HWND>(window_),
                   reinterpret_cast<const wchar_t*>(title.c_str()));
    keys_.clear();
    pastes_.clear();
  }

  std::vector<std::string> Received() override {
    Serve();
    std::vector<std::string> lines = pastes_;
    if (!keys_.empty()) lines.push_back("keys\t" + keys_);
    return lines;
  }

  void OnKey(std::uintptr_t, std::intptr_t, StandinKey kind, unsigned vk, long) override {
    if (!keys_.empty()) keys_ += ' ';
    const bool down = kind == StandinKey::kDown || kind == StandinKey::kSysDown;
    keys_ += (down ? "d" : "u") + std::to_string(vk);
  }
  void OnPaste(std::uintptr_t, std::intptr_t, const std::u16string& text) override {
    pastes_.push_back("clipboard\t" + EscapeControls(text));
  }
  void OnTimer(std::uintptr_t) override {}
  void OnDestroy() override {}

 private:
  std::uintptr_t window_ = 0;
  std::string keys_;
  std::vector<std::string> pastes_;
};

}  // namespace

std::unique_ptr<RunStandin> OpenRunStandin(const std::u16string& title, std::string* why) {
  auto standin = std::make_unique<Standin>();
  if (!standin->Open(title, why)) return nullptr;
  return standin;
}

}  // namespace jwkeys
