#include "play/bat_runner.h"
#include "play/run_standin.h"

namespace jwkeys {

namespace {

class SystemBatRunner : public BatRunner {
 public:
  bool CanRun(std::string* why) override { return CanRunBats(why); }

  BatRunResult Run(const BatRun& run) override {
    BatRunResult result;
    std::unique_ptr<RunStandin> standin = OpenRunStandin(run.window_title, &result.no_window);
    result.window_shown = standin != nullptr;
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
};

}  // namespace

std::unique_ptr<BatRunner> MakeSystemBatRunner() { return std::make_unique<SystemBatRunner>(); }

}  // namespace jwkeys
