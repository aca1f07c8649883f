// jwc: the command-line companion for authors of Jw_cad external
// transformations.
#include <exception>

#include "jwkeys_version.h"
#include "platform/system_platform.h"
#include "tools/jwc/commands.h"
#include "tools/jwc/console.h"

namespace {

// Shown when jwc.exe is started from Explorer without arguments: its window
// would otherwise flash and close. In both languages, as the language
// options have not been read.
constexpr char kNotFromExplorer[] =
    "jwc はコマンドプロンプトで使うプログラムです。コマンドプロンプトを開いて\n"
    "jwc.exe のあるフォルダに移り、「jwc --help」と入力すると使い方が表示されます。\n"
    "\n"
    "jwc is a command-prompt program: open a command prompt in the folder of\n"
    "jwc.exe and type \"jwc --help\" to see how to use it.\n";

constexpr char kPressAKey[] = "\n何かキーを押すと閉じます。/ Press any key to close.\n";

int Run(int argc, char** argv, jwkeys::ConsoleStreams& io) {
  try {
    auto args = jwkeys::ProgramArguments(argc, argv);
    if (args.empty() && jwkeys::OwnConsoleWindow()) {
      io.Err(kNotFromExplorer);
      return jwkeys::kExitUsage;
    }
    if (args.size() == 1 && args[0] == u"--version") {
      io.Out("jwc " JWKEYS_VERSION "\n");
      return jwkeys::kExitOk;
    }
    auto system = jwkeys::MakeSystemPlatform();
    return jwkeys::RunJwc(args, *system, io);
  } catch (const std::exception& e) {
    return jwkeys::Fail(io, jwkeys::kExitIo, e.what());
  }
}

}  // namespace

int main(int argc, char** argv) {
  jwkeys::StartTuned(argv);
  jwkeys::ConsoleStreams io;
  int rc = Run(argc, argv, io);
  // A window of its own closes when jwc ends: keep it until the user has read it.
  if (jwkeys::OwnConsoleWindow()) {
    io.Err(kPressAKey);
    jwkeys::WaitForKey();
  }
  return rc;
}
