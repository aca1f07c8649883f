#include "tools/jwc/args.h"
#include "tools/jwc/commands.h"
#include "tools/jwc/drawing_input.h"
#include "tools/jwc/dump.h"

namespace jwkeys {

const char kDumpHelp[] =
    "usage: jwc dump FILE\n"
    "\n"
    "Reads an exchange file into the drawing model and prints the model as\n"
    "JSON: every public field of TJGdata under its own name, the records with\n"
    "their fields, only the valid entries of each array. Mojisyu holds text\n"
    "kinds 1 to 10 and RGB values 1 to 356 in that order; IPoints is keyed by\n"
    "point number and lists the points given. Texts are UTF-8.\n";

int RunDump(const Words& args, Platform& system, Streams& io) {
  ParsedArgs parsed = ParseArgs(args, {});
  if (parsed.help) {
    io.Out(kDumpHelp);
    return kExitOk;
  }
  if (!parsed.error.empty()) return UsageError(io, "dump", parsed.error);
  if (parsed.positional.size() != 1) return UsageError(io, "dump", "give exactly one FILE");
  TJGdata jg(system);
  if (int rc = LoadDrawing(system, parsed.positional[0], io, jg); rc != kExitOk) return rc;
  io.Out(FormatJson(DrawingToJson(jg)));
  return kExitOk;
}

}  // namespace jwkeys
