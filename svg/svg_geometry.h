// Geometry and colours behind the pictures of svg.h: the outlines of the
// circular solids, mark symbols, path data, numbers and the colour numbers.
// Everything is in drawing coordinates (y upwards); svg.cpp flips the
// picture as a whole. Points, ellipses and arcs are the model's
// (jwwgaibu/geometry.h).
#ifndef JWKEYS_SVG_SVG_GEOMETRY_H_
#define JWKEYS_SVG_SVG_GEOMETRY_H_

#include <string>
#include <vector>

#include "jwwgaibu/geometry.h"
#include "jwwgaibu/jwwgaibu.h"

namespace jwkeys {

// x in the exchange file's number form (FloatToFileText), the form of every
// number in a picture.
std::string SvgNumber(double x);

// "#rrggbb" of a colour number: 1..9 the pen colours, 101..116 the extended
// palette, every other number black (the RGB value 0 those numbers map to).
std::string ColourNumberHex(Integer col);
// "#rrggbb" of an RGB value r + g*256 + b*65536 (higher bits ignored).
std::string RgbHex(Integer rgb);
// The colour of an entity: for solids Col 10 means their own RGB value.
std::string SolidColourHex(const TJwwEntAttr& att, Integer rgb);

// The point at parameter t of e moved by d towards the centre along the
// normal, but no further than the longer axis, where the normals from both
// sides meet: the inner edge of a band of constant width d. Where the
// ellipse curves more tightly than d (near the ends of its longer axis)
// that edge runs along the axis instead of looping over itself.
Pt InsetAt(const Ellipse& e, double t, double d);

// Grows b to hold the points of pts whose coordinates are finite numbers:
// a picture leaves the others out.
void AddFinite(EntityBox& b, const std::vector<Pt>& pts);

// SVG path data with numbers in the exchange-file number form.
class PathData {
 public:
  void MoveTo(Pt p);
  void LineTo(Pt p);
  // Arc of e from parameter t0 through sweep (radians, signed), as SVG arc
  // commands of at most a quarter turn each. With move, starts with MoveTo
  // at its first point, else continues with LineTo.
  void Arc(const Ellipse& e, double t0, double sweep, bool move);
  void Close();
  const std::string& str() const { return d_; }
  bool empty() const { return d_.empty(); }

 private:
  std::string d_;
};

// The outline of a solid kind 12 to 15 as path data, and *pts the points it
// passes through for the bounds. kind 12 ("sc"): flag 100 full ellipse, 5
// the segment cut by the chord, 0 the sector, -1 the area between the arc
// and its two tangents; kind 13 ("se"): the ring line (flag 100) or the arc
// itself, to be stroked, not filled; kinds 14 ("so") and 15 ("sg"): the ring
// between the outer curve and the inner one (ri; "so" an ellipse of the same
// flatness, "sg" the inner edge of a band of constant width cr - ri, see
// InsetAt), to be filled with
// the even-odd rule. Angles in radians. Empty when the solid has nothing to
// draw.
std::string CircularSolidPath(Integer kind, double cx, double cy, double cr, double he, double ka,
                              double sa, double da, Integer fl, double ri, std::vector<Pt>* pts);

struct MarkShape {
  std::string d;  // path data in drawing coordinates
  bool filled;    // fill with the mark's colour
  bool blanked;   // fill with white (hides what lies below)
  // Points the symbol stays within: its corners, and for round parts the
  // corners of the square around them.
  std::vector<Pt> extent;
};

// The symbol of mark code cod at p, size across and rotated by ang degrees.
MarkShape MarkSymbol(Integer cod, Pt p, double size, double ang);

}  // namespace jwkeys

#endif  // JWKEYS_SVG_SVG_GEOMETRY_H_
