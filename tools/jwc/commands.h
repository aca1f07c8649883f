// jwc's commands. Each takes the words after its name, the system platform
// and the output streams, and returns the exit code (see output.h).
#ifndef JWKEYS_TOOLS_JWC_COMMANDS_H_
#define JWKEYS_TOOLS_JWC_COMMANDS_H_

#include <string>
#include <vector>

#include "platform/platform.h"
#include "tools/jwc/output.h"

namespace jwkeys {

using Words = std::vector<std::u16string>;

// The whole program: args are the words after "jwc".
int RunJwc(const Words& args, Platform& system, Streams& io);

int RunKeys(const Words& args, Platform& system, Streams& io);
int RunInfo(const Words& args, Platform& system, Streams& io);
int RunDump(const Words& args, Platform& system, Streams& io);
int RunResave(const Words& args, Platform& system, Streams& io);
int RunSvg(const Words& args, Platform& system, Streams& io);
int RunCheck(const Words& args, Platform& system, Streams& io);
int RunRun(const Words& args, Platform& system, Streams& io);
int RunTest(const Words& args, Platform& system, Streams& io);

// Help texts in English and Japanese, each ending in a line break.
extern const char kKeysHelp[];
extern const char kKeysHelpJa[];
extern const char kInfoHelp[];
extern const char kInfoHelpJa[];
extern const char kDumpHelp[];
extern const char kDumpHelpJa[];
extern const char kResaveHelp[];
extern const char kResaveHelpJa[];
extern const char kSvgHelp[];
extern const char kSvgHelpJa[];
extern const char kCheckHelp[];
extern const char kCheckHelpJa[];
extern const char kRunHelp[];
extern const char kRunHelpJa[];
extern const char kTestHelp[];
extern const char kTestHelpJa[];

// A usage error: the message, then "try 'jwc COMMAND --help'", exit 2.
int UsageError(Streams& io, const std::string& command, const Message& message);
// The same with a message in English only.
int UsageError(Streams& io, const std::string& command, const std::string& message);

}  // namespace jwkeys

#endif  // JWKEYS_TOOLS_JWC_COMMANDS_H_
