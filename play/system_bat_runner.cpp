#include "play/bat_runner.h"
#include "play/run_standin.h"

namespace jwkeys {

namespace {

class SystemBatRunner : public BatRunner {
 public:
  bool CanRun(std::string* why) override { return CanRunBats(why); }

  BatRunResult Run(const BatRun& run) override {
    BatRunResult result;
    if (standin_) {
      standin_->NextRun(run.window_title);
    } else if (!tried_) {
      tried_ = true;
      standin_ = OpenRunStandin(run.window_title, &no_window_);
    }
    RunStandin* standin = standin_.get();
    result.window_shown = standin != nullptr;
    result.no_window = no_window_;
    BatProcessRequest request;
    request.bat = run.bat;
    request.args = run.args;
    request.folder = run.folder;
    request.timeout_seconds = run.timeout_seconds;
    request.on_output = [&](const std::string& line) {
      ++result.output_count;
      if (result.output.size() < kMaxOutputLines) result.output.push_back(line);
    };
    request.on_idle = [&] {
      if (standin) standin->Serve();
    };
    result.process = RunBatProcess(request);
    if (standin) result.received = standin->Received();
    return result;
  }

 private:
  // One window for every run of this runner (see run_standin.h).
  std::unique_ptr<RunStandin> standin_;
  bool tried_ = false;
  std::string no_window_;
};

}  // namespace

std::unique_ptr<BatRunner> MakeSystemBatRunner() { return std::make_unique<SystemBatRunner>(); }

}  // namespace jwkeys
