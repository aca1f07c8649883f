// The checks behind "jwc check": what in a transformation BAT would make the
// transformation fail or surprise its user when Jw_cad runs it.
#ifndef JWKEYS_TOOLS_JWC_BAT_CHECK_H_
#define JWKEYS_TOOLS_JWC_BAT_CHECK_H_

#include <string>
#include <vector>

#include "platform/platform.h"
#include "bat/bat_file.h"

namespace jwkeys {

// A call of jwkeys.exe on a line of the BAT, as cmd passes it on.
struct JwkeysCall {
  bool found = false;
  bool beside = false;  // called by a relative name: from the current folder
  bool quoted = false;  // the script stands in double quotes
  std::u16string script;
  bool report = false;  // the third argument asks for the report line
};

// The call of jwkeys.exe on line, if any ("jwkeys.exe", "jwkeys", with or
// without a folder, "call" or "start" before it).
JwkeysCall FindJwkeysCall(std::u16string_view line);

// Every finding for the BAT h, ordered by line (findings about the whole BAT,
// line 0, first). The message scripts of jwkeys.exe lines are played by the
// key interpreter, as "jwc keys" plays them; text_services upper-cases.
std::vector<BatFinding> CheckBat(const BatFile& h, Platform& text_services);

}  // namespace jwkeys

#endif  // JWKEYS_TOOLS_JWC_BAT_CHECK_H_
