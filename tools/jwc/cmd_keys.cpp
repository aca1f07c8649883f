#include "myfunc/myfunc.h"
#include "tools/jwc/args.h"
#include "tools/jwc/commands.h"
#include "tools/jwc/keys_trace.h"

namespace jwkeys {

const char kKeysHelp[] =
    "usage: jwc keys [--wait SECONDS] [--] SCRIPT\n"
    "\n"
    "Plays a jwkeys.exe message script with the interpreter jwkeys.exe uses,\n"
    "against a recording stand-in: nothing is pressed and nothing waits.\n"
    "One line per step, fields separated by a tab:\n"
    "  clipboard TEXT         the text of the clipboard escape {X...}\n"
    "  wait SECONDS           the wait before a key group\n"
    "  pause SECONDS          a pause group such as {5}\n"
    "  send GROUP EVENTS      a key group and its key events (d17 = down 17)\n"
    "  fail GROUP EVENTS WHY  a group that failed and why; it sends nothing and\n"
    "                         the script ends there (a character that would press\n"
    "                         a key of the system, such as _ for Sleep, fails)\n"
    "\n"
    "--wait takes what jwkeys.exe gets as its second argument and reads it the\n"
    "same way (text that is not a number reads as 0); 0.2 when not given.\n";

int RunKeys(const Words& args, Platform& system, Streams& io) {
  ParsedArgs parsed = ParseArgs(args, {{"wait", true}});
  if (parsed.help) {
    io.Out(kKeysHelp);
    return kExitOk;
  }
  if (!parsed.error.empty()) return UsageError(io, "keys", parsed.error);
  if (parsed.positional.size() != 1) {
    return UsageError(
        io, "keys",
        parsed.positional.empty() ? "missing SCRIPT" : "give the script as one argument");
  }
  double wait = parsed.Has("wait") ? StrToFloatZero(parsed.options["wait"]) : 0.2;
  TraceKeyScript(system, parsed.positional[0], wait, io);
  return kExitOk;
}

}  // namespace jwkeys
