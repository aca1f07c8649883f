#include "myfunc/myfunc.h"
#include "svg/svg.h"
#include "tools/jwc/commands.h"
#include "tools/jwc/drawing_input.h"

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

const char kSvgHelpJa[] =
    "使い方: jwc svg 入力 出力\n"
    "\n"
    "交換ファイル（入力）の図形を SVG の絵にして出力に書きます: 線と連続線、\n"
    "円、弧と楕円弧、点、マーク、文字、寸法、ブロック（小さな×印）、ソリッドを\n"
    "それぞれの色で、y を上向きに、図面全体が収まるように描きます。\n"
    "できた SVG はブラウザーで開けます。\n";

int DrawSvg(ParsedArgs& parsed, Platform& system, Streams& io) {
  const std::u16string& out = parsed.positional[1];
  if (int rc = CheckOutput(system, out, io); rc != kExitOk) return rc;
  TJGdata jg(system);
  if (int rc = LoadDrawing(system, parsed.positional[0], io, jg); rc != kExitOk) return rc;
  if (!system.WriteWholeFile(out, DrawingToSvg(jg))) {
    int rc = FailWrite(system, out, io);
    system.RemoveFile(out);
    return rc;
  }
  return kExitOk;
}

}  // namespace jwkeys
