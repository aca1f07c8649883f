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

const char kDumpHelpJa[] =
    "使い方: jwc dump ファイル\n"
    "\n"
    "交換ファイルを読んで、図面データを JSON で表示します。TJGdata の公開\n"
    "フィールドをすべてその名前で、レコードはそのフィールドごとに、配列は\n"
    "有効な分だけを出します。Mojisyu は文字種 1～10 と RGB の値 1～356 の順、\n"
    "IPoints は指示点の番号ごとで、与えられた点だけを出します。文字は UTF-8 です。\n";

int DumpModel(ParsedArgs& parsed, Platform& system, Streams& io) {
  TJGdata jg(system);
  if (int rc = LoadDrawing(system, parsed.positional[0], io, jg); rc != kExitOk) return rc;
  io.Out(FormatJson(DrawingToJson(jg)));
  return kExitOk;
}

}  // namespace jwkeys
