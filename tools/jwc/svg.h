// The drawing model as an SVG picture, for "jwc svg".
#ifndef JWKEYS_TOOLS_JWC_SVG_H_
#define JWKEYS_TOOLS_JWC_SVG_H_

#include <string>

#include "jwwgaibu/jwwgaibu.h"

namespace jwkeys {

// An SVG document (UTF-8) of every entity of jg in the order of EntNo:
// lines (the lines of one polyline as one path), circles, arcs and elliptic
// arcs, points, marks, texts, dimensions, block references (a small cross)
// and solids, in their colour numbers or RGB colours. The picture keeps the
// drawing's y axis upwards and its viewBox fits the drawing, the boxes of its
// texts and its marks included, with a margin of 5 %. Lines carry a hairline
// width unless their width asks for more, and a dash pattern by line type.
// Sizes meant on paper, in millimetres (line widths, text sizes and spacing,
// marks, point dots), are drawn times the scale of the entity's layer group
// (LGrpScale), for the coordinates are real sizes; when the file says "bz"
// its coordinates are paper millimetres and those sizes are drawn as they
// are. Entities with a coordinate that is not a finite number are left out.
std::string DrawingToSvg(const TJGdata& jg);

}  // namespace jwkeys

#endif  // JWKEYS_TOOLS_JWC_SVG_H_
