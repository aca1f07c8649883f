// Running a transformation BAT as Jw_cad runs it: "cmd /c" in a given
// folder, its console output shown as it comes, and a time limit after
// which the BAT and every program it started are ended. The Windows side is
// bat_process_win32.cpp; elsewhere bat_process_posix.cpp says that a run
// needs Windows or Wine.
#ifndef JWKEYS_PLAY_BAT_PROCESS_H_
#define JWKEYS_PLAY_BAT_PROCESS_H_

#include <functional>
#include <string>
#include <vector>

namespace jwkeys {

struct BatProcessRequest {
  std::u16string bat;  // full path
  std::vector<std::u16string>
      args;  // %1, %2, ...: bare, or in double quotes when they hold a blank or a cmd sign
  std::u16string folder;  // the current folder of the BAT
  double timeout_seconds = 60;
  // Called with each line of the BAT's console output (UTF-8, without the
  // line break), on the calling thread.
  std::function<void(const std::string& line)> on_output;
  // Called every few milliseconds while the BAT runs, on the calling
  // thread (the stand-in window serves its messages there).
  std::function<void()> on_idle;
};

struct BatProcessResult {
  bool started = false;
  std::string error;  // why it could not start (UTF-8)
  bool timed_out = false;
  bool interrupted = false;  // Ctrl+C in the console: the BAT was ended
  unsigned long exit_code = 0;
  // Programs the BAT started that were still running when it ended (file
  // names, console hosts left out); they are ended with it.
  std::vector<std::u16string> left_running;
};

// False, with the reason in *why, where this build cannot run a BAT.
bool CanRunBats(std::string* why);

BatProcessResult RunBatProcess(const BatProcessRequest& request);

}  // namespace jwkeys

#endif  // JWKEYS_PLAY_BAT_PROCESS_H_
