// The one run of jwkeys.exe: everything its window does once it is shown.
//
// The run is portable: it reaches the system through the Platform and its
// own window through RunForm, which the Windows program implements with a
// real window and tests implement with a recording fake.
#ifndef JWKEYS_APP_RUN_H_
#define JWKEYS_APP_RUN_H_

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace jwkeys {

// The program's window as the run sees it.
class RunForm {
 public:
  virtual ~RunForm() = default;
  virtual void Minimize() = 0;
  virtual int Left() = 0;
  virtual int Top() = 0;
  virtual void SetPosition(int left, int top) = 0;
  // The status line at the bottom of the window.
  virtual void SetStatusText(const std::u16string& text) = 0;
  // The standard error dialog for an error the run does not handle.
  virtual void ShowError(const std::u16string& message) = 0;
  // Closing the main window ends the program.
  virtual void Close() = 0;
};

// The three arguments of a run.
struct RunArguments {
  // Argument 1, the message script; empty when absent.
  std::u16string script;
  // Argument 2 by StrToFloatZero: seconds waited before each key group.
  double key_wait = 0.2;
  // Argument 3 by StrToIntZero; any value but 0 asks for the report line.
  std::int32_t report_flag = 0;
};

// Reads the arguments from the items SplitCommandLine gives (item 0 is the
// program itself); items after the fourth are ignored.
RunArguments ReadRunArguments(const std::vector<std::u16string>& items);

// The show handler: performs the whole run in order. An error the run does
// not handle itself (a clipboard that cannot be opened) goes to
// form.ShowError, and the remaining steps (report line, exchange file,
// window-position file, closing) do not take place.
void FormShow(Platform& platform, RunForm& form);

}  // namespace jwkeys

#endif  // JWKEYS_APP_RUN_H_
