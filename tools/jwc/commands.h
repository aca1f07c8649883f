// jwc's commands: one table holding, for each, its name, its line in the
// list of commands, its help in both languages, its options, how many
// arguments it takes and its handler. The list (jwc --help), the parsing,
// the help and the usage errors of every command are made from it.
#ifndef JWKEYS_TOOLS_JWC_COMMANDS_H_
#define JWKEYS_TOOLS_JWC_COMMANDS_H_

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tools/jwc/args.h"
#include "tools/jwc/output.h"

namespace jwkeys {

// The words of a command line after "jwc" or after the command's name.
using Arguments = std::vector<std::u16string>;

// A command's work, given its options and arguments as the table allows
// them. Returns the exit code (output.h).
using CommandHandler = int (*)(ParsedArgs& parsed, Platform& system, Streams& io);

struct Command {
  const char* name;
  // Its line in the list of commands: the form after "jwc " and what it
  // does, in English and Japanese.
  const char* synopsis;
  const char* synopsis_ja;
  const char* summary;
  const char* summary_ja;
  // "jwc NAME --help", each ending in a line break.
  const char* help;
  const char* help_ja;
  std::vector<OptionSpec> options;
  // How many arguments it takes besides the options, and what to say when
  // the count is outside.
  std::size_t min_args;
  std::size_t max_args;
  Message wrong_count;
  CommandHandler handler;
};

// Every command, in the order the list shows them.
const std::vector<Command>& CommandTable();

// The command called name; nullptr when there is none.
const Command* FindCommand(std::u16string_view name);

// The list of commands, jwc --help, in lang.
std::string CommandList(Lang lang);

// Parses args for command: writes its help for --help, or a usage error for
// a bad option or a wrong count of arguments, and returns the exit code
// then; nullopt when the handler should run with *parsed.
std::optional<int> ParseCommandArgs(const Command& command, const Arguments& args, Streams& io,
                                    ParsedArgs* parsed);

// The whole program: args are the words after "jwc".
int RunJwc(const Arguments& args, Platform& system, Streams& io);

// The handlers of the table.
int TraceKeys(ParsedArgs& parsed, Platform& system, Streams& io);
int ShowInfo(ParsedArgs& parsed, Platform& system, Streams& io);
int DumpModel(ParsedArgs& parsed, Platform& system, Streams& io);
int ResaveEntities(ParsedArgs& parsed, Platform& system, Streams& io);
int DrawSvg(ParsedArgs& parsed, Platform& system, Streams& io);
int DiffDrawings(ParsedArgs& parsed, Platform& system, Streams& io);
int CheckBats(ParsedArgs& parsed, Platform& system, Streams& io);
int RunTransformation(ParsedArgs& parsed, Platform& system, Streams& io);
int RunTestCases(ParsedArgs& parsed, Platform& system, Streams& io);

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
extern const char kDiffHelp[];
extern const char kDiffHelpJa[];
extern const char kCheckHelp[];
extern const char kCheckHelpJa[];
extern const char kRunHelp[];
extern const char kRunHelpJa[];
extern const char kTestHelp[];
extern const char kTestHelpJa[];

// A usage error: the message, then "try 'jwc COMMAND --help'"; returns
// kExitUsage.
int UsageError(Streams& io, const std::string& command, const Message& message);

}  // namespace jwkeys

#endif  // JWKEYS_TOOLS_JWC_COMMANDS_H_
