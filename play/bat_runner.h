// The seam between the play of a transformation and the BAT it runs: the
// real runner starts "cmd /c" with the stand-in Jw_cad window shown; tests
// hand the play a runner that edits JWC_TEMP.TXT as a scripted BAT would,
// so that everything around the process is tested without Windows.
#ifndef JWKEYS_PLAY_BAT_RUNNER_H_
#define JWKEYS_PLAY_BAT_RUNNER_H_

#include <memory>
#include <string>
#include <vector>

#include "play/bat_process.h"

namespace jwkeys {

// One run of a BAT, as Jw_cad starts it.
struct BatRun {
  std::u16string bat;                // full path
  std::vector<std::u16string> args;  // %1, %2, ...
  std::u16string folder;             // the current folder
  std::u16string temp;               // JWC_TEMP.TXT, full path
  std::u16string window_title;       // the title of Jw_cad's window for the drawing
  double timeout_seconds = 60;
};

inline constexpr std::size_t kMaxOutputLines = 2000;

struct BatRunResult {
  BatProcessResult process;           // started, timed out, exit code, programs left running
  std::vector<std::string> output;    // console lines (UTF-8), the first kMaxOutputLines
  int output_count = 0;               // all of them
  bool window_shown = false;          // the stand-in window was up while it ran
  std::string no_window;              // why not, when it was not
  std::vector<std::string> received;  // what the window received (RunStandin::Received)
};

class BatRunner {
 public:
  virtual ~BatRunner() = default;
  // False, with the reason in *why, when this runner cannot run BATs here.
  virtual bool CanRun(std::string* why) = 0;
  // Runs the BAT to its end or its time limit. A run that cannot start says
  // so in process.started and process.error.
  virtual BatRunResult Run(const BatRun& run) = 0;
};

// The real runner: cmd /c in a kill-on-close job, the stand-in window served
// while it runs (Windows, or Wine); elsewhere CanRun says why not.
std::unique_ptr<BatRunner> MakeSystemBatRunner();

}  // namespace jwkeys

#endif  // JWKEYS_PLAY_BAT_RUNNER_H_
