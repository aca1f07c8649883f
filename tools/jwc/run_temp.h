// Jw_cad's side of a transformation before the BAT runs: JWC_TEMP.TXT
// written from a drawing as the BAT's directives ask.
#ifndef JWKEYS_TOOLS_JWC_RUN_TEMP_H_
#define JWKEYS_TOOLS_JWC_RUN_TEMP_H_

#include <optional>
#include <string>
#include <vector>

#include "jwwgaibu/jwwgaibu.h"
#include "bat/bat_file.h"
#include "tools/jwc/svg_geometry.h"

namespace jwkeys {

// A rectangle given by two corners, in either order.
struct Area {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct TempRequest {
  std::u16string drawing_name;  // the "file=" value (#hf)
  std::vector<Pt> points;       // one per #N directive, in order
  std::optional<Area> area;     // select what lies inside it; all when not given
};

// The title of Jw_cad's main window for the drawing at path: its file name
// and " - jw_win"; "無題 - jw_win" for an untitled drawing (empty path).
std::u16string JwCadTitle(const std::u16string& path);

// True when every point of the entity en of jg lies inside area (an arc by
// points along it, a circle by its box, a text by its base point).
bool EntityInside(const TJGdata& jg, const TJwwEntNo& en, const Area& area);

// Leaves in jg's order list only the entities inside area.
void KeepInside(TJGdata& jg, const Area& area);

// Fills jg's output buffer with the file Jw_cad writes for bat from the
// drawing jg holds: "hq", "file=" (#hf), the settings ("hk", "hs", text
// kinds, "hn"; "hzs" with #zs), layer states and names (#gn), the points
// ("hpN X Y"), and unless #h0 the entities of jg's order list (see
// KeepInside) by the library's bulk writer. Returns the number of entities
// written.
int FillTempFile(TJGdata& jg, const BatFile& bat, const TempRequest& request);

}  // namespace jwkeys

#endif  // JWKEYS_TOOLS_JWC_RUN_TEMP_H_
