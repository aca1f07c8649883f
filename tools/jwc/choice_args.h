// The options of jwc run and jwc test that give the choices a person makes
// in Jw_cad (--menu, --point, --option, --area, --name) and --timeout, read
// into a PlayRequest.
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

// "{1}" of en and ja filled with given in quotes: the message for an option
// given a value it does not take.
Message BadValue(std::string_view en, std::string_view ja, const std::u16string& given);

// Reads --tolerance D, a distance from 0, into *tolerance when given; a
// message for a bad value, else an empty one (jwc test, jwc diff).
Message ReadTolerance(ParsedArgs& parsed, std::optional<double>* tolerance);

// Reads the options of ChoiceOptions from parsed into request; a message
// naming the first bad value, else an empty one.
Message ReadChoices(ParsedArgs& parsed, PlayRequest& request);

}  // namespace jwkeys

#endif  // JWKEYS_TOOLS_JWC_CHOICE_ARGS_H_
