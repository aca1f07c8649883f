// The options of jwc run and jwc test that give the choices a person makes
// in Jw_cad (--menu, --point, --option, --area, --name) and --timeout, read
// into a PlayRequest; and the numbers they take.
#ifndef JWKEYS_TOOLS_JWC_CHOICE_ARGS_H_
#define JWKEYS_TOOLS_JWC_CHOICE_ARGS_H_

#include <optional>
#include <string>
#include <vector>

#include "play/play.h"
#include "tools/jwc/args.h"

namespace jwkeys {

// The options ReadChoices reads, for ParseArgs.
std::vector<OptionSpec> ChoiceOptions();

// count finite numbers separated by commas, nothing else.
std::optional<std::vector<double>> ParseNumbers(const std::u16string& text, std::size_t count);

// A whole number from low to high.
std::optional<int> ParseCount(const std::u16string& text, int low, int high);

// The message for option given a value it does not take.
Message BadValue(const std::string& option, const std::string& en_needs,
                 const std::string& ja_needs, const std::u16string& given);

// Reads the options of ChoiceOptions from parsed into request; a message
// naming the first bad value, else an empty one.
Message ReadChoices(ParsedArgs& parsed, PlayRequest& request);

}  // namespace jwkeys

#endif  // JWKEYS_TOOLS_JWC_CHOICE_ARGS_H_
