#include "myfunc/myfunc.h"
#include "tools/jwc/args.h"
#include "tools/jwc/commands.h"
#include "tools/jwc/drawing_input.h"
#include "tools/jwc/svg.h"

namespace jwkeys {

const char kSvgHelp[] =
    "usage: jwc svg IN OUT\n"
    "\n"
    "Draws the entities of the exchange file IN as an SVG picture in OUT:\n"
    "lines and polylines, circles, arcs and elliptic arcs, points, marks,\n"
    "texts, dimensions, block references (a small cross) and solids, in their\n"
    "colours, with y upwards and the view fitted to the drawing. Text sizes,\n"
    "marks and line widths, given in millimetres on paper, are drawn at the\n"
    "scale of their layer group (1:100 makes a 3 mm text 300 units high),\n"
    "unless the file says \"bz\" (coordinates in paper millimetres).\n";

int RunSvg(const Words& args, Platform& system, Streams& io) {
  ParsedArgs parsed = ParseArgs(args, {});
  if (parsed.help) {
    io.Out(kSvgHelp);
    return kExitOk;
  }
  if (!parsed.error.empty()) return UsageError(io, "svg", parsed.error);
  if (parsed.positional.size() != 2) return UsageError(io, "svg", "give IN and OUT");
  const std::u16string& out = parsed.positional[1];
  if (out.empty()) return Fail(io, kExitIo, "cannot write an output file with an empty name");
  TJGdata jg(system);
  if (int rc = LoadDrawing(system, parsed.positional[0], io, jg); rc != kExitOk) return rc;
  if (!system.WriteWholeFile(out, DrawingToSvg(jg))) {
    system.RemoveFile(out);
    return Fail(io, kExitIo, "cannot write " + Quoted(out));
  }
  return kExitOk;
}

}  // namespace jwkeys
