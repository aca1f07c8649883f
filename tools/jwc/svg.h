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
// drawing's y axis upwards and its viewBox fits the drawing with a margin of
// 5 %. Lines carry a hairline width unless their width asks for more, and a
// dash pattern by line type. Entities with a coordinate that is not a finite
// number are left out.
std::string DrawingToSvg(const TJGdata& jg);

}  // namespace jwkeys

#endif  // JWKEYS_TOOLS_JWC_SVG_H_
