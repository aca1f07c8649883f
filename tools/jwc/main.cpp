// jwc: the command-line companion for authors of Jw_cad external
// transformations.
#include <exception>

#include "jwkeys_version.h"
#include "platform/system_platform.h"
#include "tools/jwc/commands.h"
#include "tools/jwc/console.h"

int main(int argc, char** argv) {
  jwkeys::ConsoleStreams io;
  try {
    auto args = jwkeys::ProgramArguments(argc, argv);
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
