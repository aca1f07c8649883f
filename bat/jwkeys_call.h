// A call of jwkeys.exe on a line of a BAT: its arguments split as
// jwkeys.exe splits them, so that "jwc check" can play its message script
// dry (keys/dry_play.h) and say which key group would fail.
#ifndef JWKEYS_BAT_JWKEYS_CALL_H_
#define JWKEYS_BAT_JWKEYS_CALL_H_

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/run.h"
#include "keys/dry_play.h"  // PlayScriptDry, which jwc check and jwc keys use with the call
#include "platform/platform.h"

namespace jwkeys {

struct JwkeysCall {
  bool found = false;
  bool beside = false;     // called by a bare relative name: from the current folder
  bool quoted = false;     // the script stands in double quotes
  RunArguments arguments;  // as jwkeys.exe reads its command line
};

// The call of jwkeys.exe on line, if any ("jwkeys.exe", "jwkeys", with or
// without a folder, "call" or "start" before it). The command line cmd
// hands to it, from the program's name to the end of the line without the
// redirections, is split by SplitCommandLine, as jwkeys.exe splits it.
JwkeysCall FindJwkeysCall(std::u16string_view line);

// What jwkeys.exe does with a script whose clipboard escape "{X" lacks its
// "}", in English and Japanese: the words of jwc check and jwc keys.
extern const char kUnclosedEscapeEn[];
extern const char kUnclosedEscapeJa[];

}  // namespace jwkeys

#endif  // JWKEYS_BAT_JWKEYS_CALL_H_
