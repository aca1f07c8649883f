#include "tools/jwc/commands.h"

#include <optional>

#include "myfunc/myfunc.h"
#include "tools/jwc/args.h"

namespace jwkeys {

namespace {

constexpr char kHelp[] =
    "usage: jwc COMMAND [OPTIONS] ARGS...\n"
    "\n"
    "A companion for authors of Jw_cad external transformations.\n"
    "\n"
    "commands:\n"
    "  keys [--wait SECONDS] SCRIPT   dry run of a jwkeys.exe message script\n"
    "  info FILE                      summary of an exchange file (JWC_TEMP.TXT)\n"
    "  dump FILE                      the drawing model of an exchange file as JSON\n"
    "  resave [--polylines] [--override A1,...,A8] IN OUT\n"
    "                                 read IN and write all its entities to OUT\n"
    "  svg IN OUT                     draw an exchange file as SVG\n"
    "  check BAT...                   check transformation BATs for what Jw_cad trips on\n"
    "  run [OPTIONS] BAT DRAWING      run a transformation BAT as Jw_cad would\n"
    "  --version                      the version of jwc\n"
    "\n"
    "'jwc COMMAND --help' describes one command. Exit codes: 0 done, 1 a file\n"
    "could not be read or written, 2 bad usage.\n";

}  // namespace

int UsageError(Streams& io, const std::string& command, const std::string& message) {
  std::string hint = command.empty() ? "jwc --help" : "jwc " + command + " --help";
  return Fail(io, kExitUsage, message + " (try '" + hint + "')");
}

int RunJwc(const Words& given, Platform& system, Streams& io) {
  Words args = given;
  std::optional<Lang> chosen;
  std::string lang_error = TakeLangOption(args, &chosen);
  io.lang = chosen.value_or(system.JapaneseUi() ? Lang::kJapanese : Lang::kEnglish);
  if (!lang_error.empty()) return UsageError(io, "", lang_error);
  if (args.empty()) {
    io.Err(kHelp);
    return kExitUsage;
  }
  const std::u16string& command = args[0];
  Words rest(args.begin() + 1, args.end());
  if (command == u"--help" || command == u"-h" || command == u"help") {
    io.Out(kHelp);
    return kExitOk;
  }
  if (command == u"keys") return RunKeys(rest, system, io);
  if (command == u"info") return RunInfo(rest, system, io);
  if (command == u"dump") return RunDump(rest, system, io);
  if (command == u"resave") return RunResave(rest, system, io);
  if (command == u"svg") return RunSvg(rest, system, io);
  if (command == u"check") return RunCheck(rest, system, io);
  if (command == u"run") return RunRun(rest, system, io);
  return UsageError(io, "", "unknown command " + Quoted(command));
}

}  // namespace jwkeys
