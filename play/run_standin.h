// The stand-in Jw_cad window of "jwc run" and "jwc test": shown while the
// BAT runs, under the title Jw_cad gives the drawing, so that jwkeys.exe
// finds it; it notes what it receives. One window serves every run on a
// thread and is never closed by jwc (untitled between runs, removed by the
// system when its thread ends): closing a shown window costs up to 2 s under
// Wine on a display without a window manager (Xvfb), where Wine waits for
// one to withdraw it. The Windows side is run_standin_win32.cpp; elsewhere
// there is none (run_standin_posix.cpp).
#ifndef JWKEYS_PLAY_RUN_STANDIN_H_
#define JWKEYS_PLAY_RUN_STANDIN_H_

#include <memory>
#include <string>
#include <vector>

namespace jwkeys {

class RunStandin {
 public:
  virtual ~RunStandin() = default;
  // Serves the window's messages; call often while the BAT runs.
  virtual void Serve() = 0;
  // What the window received, in the notation of "jwc keys": a
  // "clipboard\tTEXT" line per paste, then "keys\tEVENTS" with every key
  // event ("d17 d83 u83 u17 u83"; d = down, u = up, by virtual-key code).
  // Empty when nothing came.
  virtual std::vector<std::string> Received() = 0;
  // Starts the next run: the window takes title and forgets what it
  // received.
  virtual void NextRun(const std::u16string& title) = 0;
};

// The window, shown; null with the reason in *why where it cannot be made.
std::unique_ptr<RunStandin> OpenRunStandin(const std::u16string& title, std::string* why);

}  // namespace jwkeys

#endif  // JWKEYS_PLAY_RUN_STANDIN_H_
