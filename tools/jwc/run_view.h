// "jwc run": the report of a play, step by step, and the drawing after it.
#ifndef JWKEYS_TOOLS_JWC_RUN_VIEW_H_
#define JWKEYS_TOOLS_JWC_RUN_VIEW_H_

#include <optional>
#include <string>

#include "platform/platform.h"
#include "play/play.h"
#include "tools/jwc/output.h"

namespace jwkeys {

// The exit code of jwc run for a play that ended with status (output.h):
// kExitOk done; kExitUsage a choice missing or the drawing about to be
// overwritten; kExitIo an input that cannot be read, an output that cannot
// be written, no way to run a BAT; kExitFailed the transformation failed.
int RunExitCode(PlayStatus status);

// The report of outcome on io.Out, in io's language: for each step which
// BAT and why, its choices, where JWC_TEMP.TXT is, the notes, the stand-in
// window, the BAT's console output and what Jw_cad makes of the file; the
// errors that stop a play before a BAT runs are left to the caller.
void PrintPlay(const PlayOutcome& outcome, double timeout, Streams& io);

// --out and --svg after a play done: the drawing after it as an exchange
// file, and a picture of what stays (grey), what is deleted (red) and what
// is added (blue), DRAWING against the drawing after. Returns the exit code.
int WriteRunOutputs(const std::u16string& drawing, const PlayOutcome& outcome,
                    const std::optional<std::u16string>& out,
                    const std::optional<std::u16string>& svg, Platform& system, Streams& io);

}  // namespace jwkeys

#endif  // JWKEYS_TOOLS_JWC_RUN_VIEW_H_
