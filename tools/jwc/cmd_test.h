// jwc test with the BAT runner given, so that the command is tested over a
// scripted runner; RunTest (commands.h) gives it the system's.
#ifndef JWKEYS_TOOLS_JWC_CMD_TEST_H_
#define JWKEYS_TOOLS_JWC_CMD_TEST_H_

#include "tools/jwc/commands.h"
#include "tools/jwc/test_suite.h"

namespace jwkeys {

int RunTestWith(const Words& args, Platform& system, Streams& io, const RunnerFactory& make_runner);

}  // namespace jwkeys

#endif  // JWKEYS_TOOLS_JWC_CMD_TEST_H_
