// jwc test with the BAT runner given, so that the command is tested over a
// scripted runner; RunTestCases (commands.h) gives it the system's.
#ifndef JWKEYS_TOOLS_JWC_CMD_TEST_H_
#define JWKEYS_TOOLS_JWC_CMD_TEST_H_

#include "tools/jwc/commands.h"
#include "tools/jwc/test_suite.h"

namespace jwkeys {

// The words after "jwc test", parsed by the command table.
int RunTestWith(const Arguments& args, Platform& system, Streams& io,
                const RunnerFactory& make_runner);

// The same after parsing.
int RunTestCasesWith(ParsedArgs& parsed, Platform& system, Streams& io,
                     const RunnerFactory& make_runner);

}  // namespace jwkeys

#endif  // JWKEYS_TOOLS_JWC_CMD_TEST_H_
