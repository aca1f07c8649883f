// The drawing model as an SVG picture (jwc svg, and the pictures of jwc run
// and jwc test).
#ifndef JWKEYS_SVG_SVG_H_
#define JWKEYS_SVG_SVG_H_

#include <string>
#include <string_view>
#include <vector>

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

// One drawing of several in one picture: all its entities in one colour
// ("#rrggbb"), named label (UTF-8) in the legend.
struct SvgPart {
  const TJGdata* jg = nullptr;
  std::string colour;
  std::string label;
  // The positions in jg's EntNo to draw (a polyline's pieces draw it whole);
  // every entity when null.
  const std::vector<std::size_t>* entries = nullptr;
};

// The colours of pictures that compare drawings: what both have, what one
// lacks (deleted, missing), what one has beyond the other (added, extra).
inline constexpr char kSvgGrey[] = "#a0a0a0";
inline constexpr char kSvgRed[] = "#d62728";
inline constexpr char kSvgBlue[] = "#1f5fd6";

// The parts drawn over one another in their order, as DrawingToSvg draws
// one, the view fitted to all of them, with a legend of swatches and labels
// in a band on the right of the view, from its top down, so that it covers
// nothing of the drawings.
std::string DrawingsToSvg(const std::vector<SvgPart>& parts, std::u16string_view title);

}  // namespace jwkeys

#endif  // JWKEYS_SVG_SVG_H_
