// The dry run behind "jwc keys": the message script played by the same
// KeySender that jwkeys.exe uses, against the recording platform, so that
// nothing is pressed and nothing waits.
#ifndef JWKEYS_TOOLS_JWC_KEYS_TRACE_H_
#define JWKEYS_TOOLS_JWC_KEYS_TRACE_H_

#include <string>

#include "platform/platform.h"
#include "tools/jwc/output.h"

namespace jwkeys {

// Plays script with key_wait seconds before each group and writes one line
// per step to io.Out, fields separated by one tab:
//   clipboard TEXT | wait SECONDS | pause SECONDS |
//   send GROUP EVENTS | fail GROUP EVENTS REASON
// EVENTS are the key events of the group, "d17 d67 u67 u17 u67" (d = down,
// u = up, by virtual-key code); a group that fails sends none. REASON says
// why it failed, in io's language. Characters below U+0020 appear as \u0000
// escapes. A clipboard escape without its closing "}" plays nothing and is
// reported on io.Err. text_services does the upper-casing, as on the real
// system. Throws PlatformError when the platform fails.
void TraceKeyScript(Platform& text_services, const std::u16string& script, double key_wait,
                    Streams& io);

}  // namespace jwkeys

#endif  // JWKEYS_TOOLS_JWC_KEYS_TRACE_H_
