// Command-line parsing for jwc: options of the form --name VALUE,
// --name=VALUE or --flag, "--" to end the options, everything else
// positional.
#ifndef JWKEYS_TOOLS_JWC_ARGS_H_
#define JWKEYS_TOOLS_JWC_ARGS_H_

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "testcase/choice_numbers.h"
#include "tools/jwc/output.h"

namespace jwkeys {

struct OptionSpec {
  std::string name;  // without the leading "--"
  bool takes_value = false;
  // A one-letter form, "-j N" or "-jN" for "--jobs N"; 0 when none.
  char16_t short_name = 0;
};

struct ParsedArgs {
  // Options given, by name; a flag maps to the empty text. A repeated option
  // keeps its last value.
  std::map<std::string, std::u16string> options;
  // Every value of each option that takes one, in the order given.
  std::map<std::string, std::vector<std::u16string>> all;
  std::vector<std::u16string> positional;
  bool help = false;  // --help, -h or /? before "--"
  // Empty when the arguments are well-formed; otherwise a message naming the
  // offending option, e.g. "unknown option --x" (and its Japanese).
  Message error;

  bool Has(const std::string& name) const { return options.count(name) != 0; }
};

// Splits args (the words after the command name) by the options of specs.
// "-" alone is positional; any other word starting with "-" before "--" must
// be a known option. "/?", the Windows way to ask, is help too.
ParsedArgs ParseArgs(const std::vector<std::u16string>& args, const std::vector<OptionSpec>& specs);

// Takes "--lang ja|en" or "--lang=ja|en" out of args wherever it stands
// before "--", so that every command accepts it. Sets *lang when it is given
// (the last one counts). Returns a message for a missing or unknown value,
// else an empty one.
Message TakeLangOption(std::vector<std::u16string>& args, std::optional<Lang>* lang);

// Eight whole numbers of 32 bits, as --override takes them, in the grammar
// of testcase/choice_numbers.h (ParseNumbers, ParseWhole) that every option takes.
std::optional<std::array<std::int32_t, 8>> ParseOverrides(std::u16string_view text);

}  // namespace jwkeys

#endif  // JWKEYS_TOOLS_JWC_ARGS_H_
