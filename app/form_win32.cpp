#include "app/form_win32.h"

#include <windows.h>

#include <string>

#include "myfunc/myfunc.h"
#include "platform/win32/win32.h"

namespace jwkeys {

const char16_t kAppTitle[] = u"メッセージ送信/Quilmo";

namespace {

constexpr wchar_t kClassName[] = L"JwkeysMainWindow";
// Posted once the window is first shown; handling it performs the run.
constexpr UINT kRunMessage = WM_APP + 1;
constexpr int kIconId = 1;  // jwkeys.rc

constexpr int kClientWidth = 251;
constexpr int kClientHeight = 56;
constexpr int kDesignLeft = 0;
constexpr int kDesignTop = 0;
constexpr COLORREF kMoneyGreen = RGB(192, 220, 192);
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kExStyle = 0;

// The two lines of our notice.
constexpr wchar_t kNotice1[] = L"jwkeys  Jw_cad へキー操作を送ります";
constexpr wchar_t kNotice2[] = L"外部変形から呼ばれ、終わると自動で閉じます";

struct LabelFont {
  const wchar_t* face;
  // Cell height in pixels, which the label's height fits whatever font
  // stands in when the named one is missing (for the named MS fonts cell
  // and character height are the same).
  int height;
  BYTE charset;
};
constexpr LabelFont kFonts[3] = {
    {L"ＭＳ Ｐ明朝", 16, SHIFTJIS_CHARSET},
    {L"ＭＳ ゴシック", 11, SHIFTJIS_CHARSET},
    {L"Tahoma", 13, DEFAULT_CHARSET},
};

HWND Hwnd(void* p) { return static_cast<HWND>(p); }

// Failures of the window's cosmetic calls during the run (its position, its
// repainting) must not stop the run; they go to the debugger's channel.
void Trace(const std::u16string& what) {
  OutputDebugStringW(win32::Wide(LastErrorText(u"jwkeys: " + what) + u"\n"));
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  MainWindow* self = nullptr;
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    self = static_cast<MainWindow*>(create->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->Attach(hwnd);
  } else {
    self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  }
  if (self == nullptr) return DefWindowProcW(hwnd, message, wparam, lparam);
  return self->HandleMessage(message, wparam, lparam);
}

}  // namespace

std::u16string LastErrorText(const std::u16string& what) {
  return FromUtf8(win32::ErrorMessage(ToUtf8(what).c_str(), GetLastError()));
}

MainWindow::MainWindow(Platform& platform, void* instance)
    : platform_(platform), instance_(instance) {}

MainWindow::~MainWindow() {
  for (void* font : fonts_) {
    if (font != nullptr) DeleteObject(static_cast<HFONT>(font));
  }
  if (brush_ != nullptr) DeleteObject(static_cast<HBRUSH>(brush_));
}

bool MainWindow::Register(std::u16string* error) {
  brush_ = CreateSolidBrush(kMoneyGreen);
  if (brush_ == nullptr) {
    *error = LastErrorText(u"CreateSolidBrush");
    return false;
  }
  const auto instance = static_cast<HINSTANCE>(instance_);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  // A missing icon or cursor only looks different; the class still works.
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kIconId));
  wc.hIconSm = wc.hIcon;
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.hbrBackground = static_cast<HBRUSH>(brush_);
  wc.lpszClassName = kClassName;
  if (RegisterClassExW(&wc) == 0) {
    *error = LastErrorText(u"RegisterClassExW");
    return false;
  }
  return true;
}

bool MainWindow::Create(std::u16string* error) {
  RECT rect{0, 0, kClientWidth, kClientHeight};
  if (!AdjustWindowRectEx(&rect, kStyle, FALSE, kExStyle)) {
    *error = LastErrorText(u"AdjustWindowRectEx");
    return false;
  }
  HWND hwnd = CreateWindowExW(kExStyle, kClassName, win32::Wide(kAppTitle), kStyle, kDesignLeft,
                              kDesignTop, rect.right - rect.left, rect.bottom - rect.top, nullptr,
                              nullptr, static_cast<HINSTANCE>(instance_), this);
  if (hwnd == nullptr) {
    *error = LastErrorText(u"CreateWindowExW");
    return false;
  }
  return true;
}

void MainWindow::Attach(void* window) { window_ = window; }

bool MainWindow::Show(std::u16string* error) {
  // Activating the minimised window makes this the foreground process, which
  // Windows requires before it lets us bring the Jw_cad window to the front.
  // (ShowWindow answers with the earlier visibility, not with success.)
  ShowWindow(Hwnd(window_), SW_SHOWMINIMIZED);
  // The run starts from the message loop, not inside the showing, so that
  // the window is fully up when it begins.
  if (!PostMessageW(Hwnd(window_), kRunMessage, 0, 0)) {
    *error = LastErrorText(u"PostMessageW");
    return false;
  }
  return true;
}

std::intptr_t MainWindow::HandleMessage(unsigned message, std::uintptr_t wparam,
                                        std::intptr_t lparam) {
  HWND hwnd = Hwnd(window_);
  switch (message) {
    case WM_CREATE:
      OnCreate();
      return 0;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_WINDOWPOSCHANGED:
      OnWindowPosChanged();
      return DefWindowProcW(hwnd, message, wparam, lparam);
    case kRunMessage:
      OnRun();
      return 0;
    case WM_DESTROY:
      OnDestroy();
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wparam, lparam);
  }
}

void MainWindow::OnCreate() {
  for (int i = 0; i < 3; ++i) {
    // Fixed pixel sizes: the window is laid out for 96 dpi and not scaled.
    // A font that cannot be made leaves the system font in its place.
    fonts_[i] = CreateFontW(kFonts[i].height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                            kFonts[i].charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                            DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, kFonts[i].face);
    if (fonts_[i] == nullptr) Trace(u"CreateFontW");
  }
}

void MainWindow::OnPaint() {
  HWND hwnd = Hwnd(window_);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (dc == nullptr) return;  // nothing to paint on; BeginPaint sets no error
  RECT client;
  if (!GetClientRect(hwnd, &client)) {
    Trace(u"GetClientRect");
    EndPaint(hwnd, &ps);
    return;
  }
  // The panel: the whole client area with a raised bevel; the labels stand
  // inside the bevel, two at the top and the status line at the bottom.
  DrawEdge(dc, &client, EDGE_RAISED, BF_RECT);
  RECT inner{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
  RECT label1{inner.left, inner.top, inner.right, inner.top + 16};
  RECT label2{inner.left, label1.bottom, inner.right, label1.bottom + 11};
  RECT label_m{inner.left, inner.bottom - 16, inner.right, inner.bottom};
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  struct Line {
    const wchar_t* text;
    RECT* rect;
    UINT flags;
  } lines[3] = {
      {kNotice1, &label1, DT_CENTER | DT_TOP},
      {kNotice2, &label2, DT_CENTER | DT_VCENTER},
      {win32::Wide(status_), &label_m, DT_CENTER | DT_TOP},
  };
  for (int i = 0; i < 3; ++i) {
    HGDIOBJ old = fonts_[i] ? SelectObject(dc, static_cast<HFONT>(fonts_[i])) : nullptr;
    DrawTextW(dc, lines[i].text, -1, lines[i].rect, lines[i].flags | DT_SINGLELINE | DT_NOPREFIX);
    if (old != nullptr) SelectObject(dc, old);
  }
  EndPaint(hwnd, &ps);
}

// FormShow ends the run at the error dialog for anything the run lets
// through; the window stays until it is closed.
void MainWindow::OnRun() { FormShow(platform_, *this); }

void MainWindow::OnWindowPosChanged() {
  // Only a window that is not minimised stands where it shows; the restored
  // position of a minimised one is what SetPosition last asked for.
  HWND hwnd = Hwnd(window_);
  RECT r;
  if (IsIconic(hwnd)) return;
  if (!GetWindowRect(hwnd, &r)) {
    Trace(u"GetWindowRect");
    return;
  }
  left_ = r.left;
  top_ = r.top;
}

void MainWindow::OnDestroy() { PostQuitMessage(0); }

void MainWindow::Minimize() {
  HWND hwnd = Hwnd(window_);
  // ShowWindow answers with the earlier visibility, not with success.
  if (!IsIconic(hwnd)) ShowWindow(hwnd, SW_MINIMIZE);
}

int MainWindow::Left() { return left_; }

int MainWindow::Top() { return top_; }

void MainWindow::SetPosition(int left, int top) {
  left_ = left;
  top_ = top;
  HWND hwnd = Hwnd(window_);
  WINDOWPLACEMENT wp{};
  wp.length = sizeof wp;
  if (IsIconic(hwnd) && GetWindowPlacement(hwnd, &wp)) {
    // The restored rectangle is kept in work-area coordinates; the position
    // is in screen coordinates.
    int dx = 0, dy = 0;
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    if (GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY), &mi)) {
      dx = mi.rcWork.left - mi.rcMonitor.left;
      dy = mi.rcWork.top - mi.rcMonitor.top;
    }
    OffsetRect(&wp.rcNormalPosition, left - dx - wp.rcNormalPosition.left,
               top - dy - wp.rcNormalPosition.top);
    wp.showCmd = SW_SHOWMINNOACTIVE;
    wp.flags = 0;
    if (!SetWindowPlacement(hwnd, &wp)) Trace(u"SetWindowPlacement");
    return;
  }
  if (!SetWindowPos(hwnd, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE)) {
    Trace(u"SetWindowPos");
  }
}

void MainWindow::SetStatusText(const std::u16string& text) {
  status_ = text;
  if (!InvalidateRect(Hwnd(window_), nullptr, TRUE)) Trace(u"InvalidateRect");
}

void MainWindow::ShowError(const std::u16string& message) {
  // Owned by no window: owned windows are hidden while their owner is
  // minimised, and this one stays minimised.
  if (MessageBoxW(nullptr, win32::Wide(message), win32::Wide(kAppTitle),
                  MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND) == 0) {
    Trace(u"MessageBoxW");
  }
}

void MainWindow::Close() {
  // Closing goes through the queue so that the run's handler returns first.
  // Should posting fail, the window is destroyed at once; the program must
  // end either way.
  HWND hwnd = Hwnd(window_);
  if (PostMessageW(hwnd, WM_CLOSE, 0, 0)) return;
  Trace(u"PostMessageW(WM_CLOSE)");
  if (!DestroyWindow(hwnd)) {
    Trace(u"DestroyWindow");
    PostQuitMessage(0);
  }
}

}  // namespace jwkeys
