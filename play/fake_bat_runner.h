// A BatRunner for tests: each run calls the script given for that BAT's
// file name, which edits JWC_TEMP.TXT as the BAT would, and records what it
// was asked to run.
#ifndef JWKEYS_PLAY_FAKE_BAT_RUNNER_H_
#define JWKEYS_PLAY_FAKE_BAT_RUNNER_H_

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "play/bat_runner.h"

namespace jwkeys {

class FakeBatRunner : public BatRunner {
 public:
  // What a scripted BAT does with its run; it may fill result (console
  // output, a time-out) too.
  using Script = std::function<void(const BatRun& run, BatRunResult& result)>;

  // The script of the BAT whose file name is name (case as given).
  void On(const std::string& name, Script script) { scripts_[name] = std::move(script); }

  bool CanRun(std::string*) override { return true; }

  BatRunResult Run(const BatRun& run) override {
    runs.push_back(run);
    BatRunResult result;
    result.process.started = true;
    result.window_shown = true;
    const std::string name = std::filesystem::path(run.bat).filename().string();
    if (auto it = scripts_.find(name); it != scripts_.end()) it->second(run, result);
    return result;
  }

  // The lines of the file at path (its line breaks CR LF or LF), without
  // a UTF-8 byte-order mark; bytes as they are.
  static std::vector<std::string> ReadLines(const std::u16string& path) {
    std::ifstream in{std::filesystem::path(path), std::ios::binary};
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (lines.empty() && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
      lines.push_back(line);
    }
    return lines;
  }
  // Replaces the file at path with lines (UTF-8, written with a byte-order
  // mark), CR LF after each (as "echo ... >").
  static void Write(const std::u16string& path, const std::vector<std::string>& lines) {
    std::ofstream out{std::filesystem::path(path), std::ios::binary | std::ios::trunc};
    out << "\xEF\xBB\xBF";
    for (const std::string& line : lines) out << line << "\r\n";
  }
  // Adds lines to the file at path (as "echo ... >>").
  static void Append(const std::u16string& path, const std::vector<std::string>& lines) {
    std::ofstream out{std::filesystem::path(path), std::ios::binary | std::ios::app};
    for (const std::string& line : lines) out << line << "\r\n";
  }

  std::vector<BatRun> runs;  // every run asked for, in order

 private:
  std::map<std::string, Script> scripts_;
};

}  // namespace jwkeys

#endif  // JWKEYS_PLAY_FAKE_BAT_RUNNER_H_
