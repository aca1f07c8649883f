// Jw_cad's side of a transformation before the BAT runs: JWC_TEMP.TXT
// written from a drawing as the BAT's directives ask.
#ifndef JWKEYS_PLAY_TEMP_FILE_H_
#define JWKEYS_PLAY_TEMP_FILE_H_

#include <optional>
#include <string>
#include <vector>

#include "jwwgaibu/geometry.h"
#include "jwwgaibu/jwwgaibu.h"

namespace jwkeys {

// A rectangle given by two corners, in either order.
struct Area {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// One indicated point as Jw_cad writes it: "hpN X Y", "hpN- X Y", and for
// the picking forms "hpNln X Y" then "hhpNln" before the entity picked.
struct TempPick {
  int number = 0;       // N
  std::u16string mark;  // "", "-", "ln", "ci" or "ch"
  Pt at;
};

// What the directives of one BAT ask Jw_cad to write into JWC_TEMP.TXT.
struct TempContent {
  std::u16string drawing_name;  // the "file=" value
  bool file_line = false;       // #hf
  bool paper_size = false;      // #zs: "hzs"
  bool layers = false;          // #gn: layer states and names
  bool entities = true;         // false with #h0
  bool attributes = false;      // #zz: the "z1".."z5" lines of the entities
  bool widths = false;          // #zw: the "lw" lines
  // Jw_cad always writes these; a drawing written back only those it had.
  bool axis_angle = true, scales = true, text_sizes = true, area = true;
  std::vector<TempPick> picks;  // in the order asked
};

// The title of Jw_cad's main window for the drawing at path: its file name
// and " - jw_win"; "無題 - jw_win" for an untitled drawing (empty path).
std::u16string JwCadTitle(const std::u16string& path);

// True when every point of the entity en of jg lies inside area (an arc by
// points along it, a circle by its box, a text by its base point).
bool EntityInside(const TJGdata& jg, const TJwwEntNo& en, const Area& area);

// Leaves in jg's order list only the entities inside area.
void KeepInside(TJGdata& jg, const Area& area);

// The entity of drawing's order list nearest to p among those a picking
// mark takes ("ln" lines, "ci" circles and arcs, "ch" texts); null when the
// drawing holds none of them.
const TJwwEntNo* NearestEntity(const TJGdata& drawing, std::u16string_view mark, Pt p);

// Fills selection's output buffer with the file Jw_cad writes: "hq",
// "file=" (file_line), the settings ("hk", "hs", text kinds, "hn"; "hzs"
// with paper_size), layer states and names (layers), the points ("hpN X
// Y"; for a picking mark "hhpN<mark>" and the entity of drawing nearest the
// point after it), and with entities the entities of selection's order list
// (see KeepInside) by the library's bulk writer, their attribute and width
// lines only when asked. Returns the number of entities selected.
int FillTempFile(TJGdata& selection, const TJGdata& drawing, const TempContent& content);

// The settings a drawing file holds lines for: the drawing written after a
// transformation holds these and no others (a reader takes the same
// defaults for the rest).
struct DrawingParts {
  bool file_line = false;   // "file="
  bool axis_angle = false;  // "hk"
  bool scales = false;      // "hs"
  bool paper_size = false;  // "hzs"
  bool text_sizes = false;  // "hcw", "hch", "hcd", "hcc"
  bool area = false;        // "hn"
  bool layers = false;      // layer states ("lg0 11", "ly0 11") or names ("lgn", "lyn")
};

// Notes in parts the setting that one line of a drawing file gives.
void NoteDrawingPart(std::u16string_view line, DrawingParts& parts);

// Fills jg's output buffer with the drawing it holds as an exchange file,
// without "hq" first (the file of a drawing, not a transformation's
// request): the settings had holds, then every entity with its attributes.
void FillDrawingFile(TJGdata& jg, const DrawingParts& had);

}  // namespace jwkeys

#endif  // JWKEYS_PLAY_TEMP_FILE_H_
