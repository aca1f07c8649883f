#include "tools/jwc/args.h"
#include "tools/jwc/commands.h"
#include "tools/jwc/drawing_input.h"
#include "tools/jwc/info.h"

namespace jwkeys {

const char kInfoHelp[] =
    "usage: jwc info FILE\n"
    "\n"
    "Summarises an exchange file (JWC_TEMP.TXT): its encoding, the drawing\n"
    "file, the number of entities per kind, the indicated points, the layers\n"
    "that carry entities (group and layer as hex digits, then their names)\n"
    "and the area of the \"hn\" line.\n";

int RunInfo(const Words& args, Platform& system, Streams& io) {
  ParsedArgs parsed = ParseArgs(args, {});
  if (parsed.help) {
    io.Out(kInfoHelp);
    return kExitOk;
  }
  if (!parsed.error.empty()) return UsageError(io, "info", parsed.error);
  if (parsed.positional.size() != 1) return UsageError(io, "info", "give exactly one FILE");
  TJGdata jg(system);
  std::string encoding;
  if (int rc = LoadDrawing(system, parsed.positional[0], io, jg, &encoding); rc != kExitOk) {
    return rc;
  }
  io.Out(InfoReport(jg, parsed.positional[0], encoding));
  return kExitOk;
}

}  // namespace jwkeys
