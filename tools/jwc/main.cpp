// jwc: the command-line companion for authors of Jw_cad external
// transformations.
#include <exception>

#include "platform/system_platform.h"
#include "tools/jwc/commands.h"
#include "tools/jwc/console.h"

int main(int argc, char** argv) {
  jwkeys::ConsoleStreams io;
  try {
    auto system = jwkeys::MakeSystemPlatform();
    return jwkeys::RunJwc(jwkeys::ProgramArguments(argc, argv), *system, io);
  } catch (const std::exception& e) {
    return jwkeys::Fail(io, jwkeys::kExitIo, e.what());
  }
}
