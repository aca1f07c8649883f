// "jwc run": what the user asked for, what the run tells along the way,
// and the drawing after the transformation.
#ifndef JWKEYS_TOOLS_JWC_RUN_VIEW_H_
#define JWKEYS_TOOLS_JWC_RUN_VIEW_H_

#include <optional>
#include <string>
#include <vector>

#include "jwwgaibu/jwwgaibu.h"
#include "platform/platform.h"
#include "bat/bat_file.h"
#include "tools/jwc/bat_process.h"
#include "tools/jwc/output.h"
#include "tools/jwc/run_readback.h"
#include "tools/jwc/run_temp.h"

namespace jwkeys {

struct RunPlan {
  std::u16string bat;
  std::u16string drawing;
  std::optional<std::u16string> name;   // --name
  std::optional<std::u16string> out;    // --out
  std::optional<std::u16string> svg;    // --svg
  TempRequest request;                  // area and points
  std::vector<std::u16string> options;  // --option, for %1, %2, ...
  double timeout = 60;
};

// The whole run after the arguments are read. Returns the exit code.
int RunTransformation(const RunPlan& plan, Platform& system, Streams& io);

// The run's report on io.Out, in io's language.
class RunView {
 public:
  explicit RunView(Streams& io) : io_(io) {}
  // Before the BAT starts: its title, where JWC_TEMP.TXT is and what it holds.
  void Start(const BatFile& bat, const RunPlan& plan, const std::u16string& temp, int selected);
  // The stand-in window under title, or why there is none.
  void Window(const std::u16string& title, bool shown, const std::string& why);
  // What the stand-in window received (RunStandin::Received).
  void Received(const std::vector<std::string>& lines);
  // One line of the BAT's console output.
  void Output(const std::string& line);
  // After it ended (or was ended).
  void Ended(const BatProcessResult& result, double timeout);
  // What Jw_cad makes of JWC_TEMP.TXT; deleted and added are null when
  // nothing is deleted or nothing taken.
  void Result(const ReadBack& back, const TJGdata* deleted, const TJGdata* added);

 private:
  void Say2(std::string_view en, std::string_view ja, const std::string& rest = "");
  Streams& io_;
  bool output_started_ = false;
};

// --out and --svg: the drawing after the transformation (before without
// what hd deletes, with what was added) as an exchange file, and a picture
// of what stays (grey), what is deleted (red) and what is added (blue).
// Changes the order lists of before and selection. Returns the exit code.
int WriteAfter(const RunPlan& plan, Platform& system, Streams& io, TJGdata& before,
               TJGdata& selection, bool deleted, TJGdata& added);

}  // namespace jwkeys

#endif  // JWKEYS_TOOLS_JWC_RUN_VIEW_H_
