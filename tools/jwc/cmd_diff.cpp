#include "myfunc/myfunc.h"
#include "tools/jwc/choice_args.h"
#include "tools/jwc/commands.h"
#include "tools/jwc/diff_report.h"
#include "tools/jwc/drawing_input.h"
#include "tools/jwc/dump.h"

namespace jwkeys {

const char kDiffHelp[] =
    "usage: jwc diff [--tolerance MM] [--svg OUT] [--json] A B\n"
    "\n"
    "Compares two exchange files as drawings, as jwc test compares a case's\n"
    "drawing: entities match by kind, attributes and values, in any order,\n"
    "coordinates and lengths within the tolerance. Says what B has removed\n"
    "from A, what it has added, and what it has changed (a removed and an\n"
    "added entity of one kind that keep their layer and attributes, or their\n"
    "place), each with its kind, values, layer and attributes.\n"
    "\n"
    "options:\n"
    "  --tolerance MM   how far coordinates may lie, in the drawing's units\n"
    "                   (millimetres); by default a millionth of A's extent\n"
    "  --svg OUT        draw A in grey, what B removed in red and what it added\n"
    "                   in blue into the SVG picture OUT\n"
    "  --json           write the differences as JSON, for programs\n"
    "\n"
    "Exit codes: 0 the same within the tolerance, 1 they differ, 2 bad usage,\n"
    "3 a file cannot be read or written.\n";

const char kDiffHelpJa[] =
    "使い方: jwc diff [--tolerance MM] [--svg 出力] [--json] A B\n"
    "\n"
    "2 つの交換ファイルを、jwc test がケースの図面を比べるのと同じように図形として\n"
    "比べます: 図形の種類・属性・値が合えば、並び順にかかわらず同じとみなし、\n"
    "座標と長さは許容差の内なら一致とします。B で A から削除された図形、\n"
    "追加された図形、変更された図形（同じ種類の削除と追加のうち、レイヤと属性、\n"
    "または位置が変わっていないもの）を、種類・値・レイヤ・属性とともに表示します。\n"
    "\n"
    "オプション:\n"
    "  --tolerance MM   座標の許容差（図面の単位、ミリメートル）。既定は A の\n"
    "                   大きさの百万分の一\n"
    "  --svg 出力       A を灰色、削除された図形を赤、追加された図形を青で\n"
    "                   SVG の絵（出力）に描きます\n"
    "  --json           違いをプログラム向けに JSON で書きます\n"
    "\n"
    "終了コード: 0 許容差の内で同じ、1 違いがある、2 使い方のまちがい、\n"
    "3 ファイルを読めない・書けない。\n";

int DiffDrawings(ParsedArgs& parsed, Platform& system, Streams& io) {
  DiffOptions options;
  if (Message bad = ReadTolerance(parsed, &options.tolerance); !bad.empty()) {
    return UsageError(io, "diff", bad);
  }
  const std::u16string& path_a = parsed.positional[0];
  const std::u16string& path_b = parsed.positional[1];
  const std::u16string svg = parsed.Has("svg") ? parsed.options["svg"] : u"";
  if (parsed.Has("svg")) {
    if (int rc = CheckOutput(system, svg, io); rc != kExitOk) return rc;
  }
  TJGdata a(system);
  if (int rc = LoadDrawing(system, path_a, io, a); rc != kExitOk) return rc;
  TJGdata b(system);
  if (int rc = LoadDrawing(system, path_b, io, b); rc != kExitOk) return rc;

  const DrawingDiff diff = CompareDrawings(a, b, options);
  const Revision revision = PairChanges(a, b, diff);
  if (parsed.Has("json")) {
    io.Out(FormatJson(RevisionJson(a, b, revision, diff)));
  } else {
    io.Out(RevisionReport(a, b, revision, diff, io.lang));
  }
  if (parsed.Has("svg")) {
    const std::u16string title = path_a + u" → " + path_b;
    if (!system.WriteWholeFile(svg,
                               DiffPicture(a, b, diff, title, io.lang, DiffWords::kRevision))) {
      int rc = FailWrite(system, svg, io);
      system.RemoveFile(svg);
      return rc;
    }
  }
  return diff.Same() ? kExitOk : kExitFailed;
}

}  // namespace jwkeys
