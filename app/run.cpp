/*
 * Performs one run from start to end: places the window, takes the drawing name from the exchange
 * file, sends the script to the matching Jw_cad window, reports, saves the position and closes.
 * FormShow wraps RunMessageSending and turns an exception into the error dialog.
 */
#include "app/run.h"

#include <exception>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/dat_file.h"
#include "jwwgaibu/jwwgaibu.h"
#include "keys/keys.h"
#include "myfunc/myfunc.h"

namespace jwkeys {

namespace {

constexpr char16_t kExchangeFileName[] = u"JWC_TEMP.TXT";
constexpr char16_t kSentComment[] = u"メッセージ送信しました";
constexpr char16_t kNotSentComment[] = u"メッセージ送信出来ませんでした";

void RunMessageSending(Platform& platform, RunForm& form) {
  form.Minimize();
  const std::u16string executable = platform.ExecutablePath();
  const std::u16string app_path = FolderOf(executable);
  const std::u16string dat_file = DatFilePathFor(executable);
  const WindowPosition start = ReadDatFile(platform, dat_file);
  form.SetPosition(start.left, start.top);
  form.SetStatusText(u"");

  {
    // The inner block ends the lives of JG and sender before the position is saved and the window
    // closed. The exchange file is opened first because FindJwwWindow needs JG.ZumenFile.
    TJGdata JG(platform);
    const std::u16string exchange_file = app_path + kExchangeFileName;
    JG.OpenTempFile(exchange_file);
    JG.S_Init();

    const RunArguments arguments = ReadRunArguments(SplitCommandLine(platform.CommandLine()));
    KeySender sender(platform);
    sender.KeyWait = arguments.key_wait;
    // "Sent" only when every group of the script reached Jw_cad.
    const bool sent = !arguments.script.empty() && sender.FindJwwWindow(JG.ZumenFile) &&
                      sender.SendMessageText(arguments.script) == SendResult::kSent;
    // An empty script, a window not found and an incomplete sending all give the same "not sent"
    // line; with an empty script no window is even looked for.
    if (arguments.report_flag != 0) {
      JG.S_Comment(sent ? kSentComment : kNotSentComment);
      JG.SaveTempFile(exchange_file);
    }
  }

  // Asks the form again, since the window may have moved since the start. The result is ignored so
  // that a failed write does not keep the window from closing.
  WriteDatFile(platform, dat_file, {form.Left(), form.Top()});
  form.Close();
}

}  // namespace

RunArguments ReadRunArguments(const std::vector<std::u16string>& items) {
  RunArguments arguments;
  // Each argument is tested by itself, so absent ones keep their defaults: a line with only a
  // script runs with key_wait 0.2 and no report.
  if (items.size() > 1) arguments.script = items[1];
  if (items.size() > 2) arguments.key_wait = StrToFloatZero(items[2]);
  if (items.size() > 3) arguments.report_flag = StrToIntZero(items[3]);
  return arguments;
}

void FormShow(Platform& platform, RunForm& form) {
  try {
    RunMessageSending(platform, form);
  } catch (const std::exception& error) {
    form.ShowError(FromUtf8(error.what()));
  }
}

}  // namespace jwkeys
