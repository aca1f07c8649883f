// Where an entity lies in the drawing's plane: the one per-kind answer for
// programs that measure a model (a drawing's extent, a spatial index, what
// an area selects, a picture's view).
#ifndef JWKEYS_JWWGAIBU_GEOMETRY_H_
#define JWKEYS_JWWGAIBU_GEOMETRY_H_

#include <vector>

#include "jwwgaibu/jwwgaibu.h"

namespace jwkeys {

// A point in drawing coordinates (y upwards).
struct Pt {
  double x = 0, y = 0;
};

// An ellipse (or circle): centre, major radius r, flatness he (minor/major;
// negative mirrors it), tilt of the major axis in radians. The point at
// parameter t is c + rotate(tilt) * (r cos t, r he sin t), so t is measured
// from the major axis, counter-clockwise: an arc's sa and ea (in degrees in
// the file) are such parameters.
struct Ellipse {
  Pt c;
  double r = 0, he = 1, tilt = 0;
  Pt At(double t) const;
};

// The ellipse the arc a lies on (its tilt ka turned into radians); its
// parameters sa and ea, in radians, give the arc's ends.
Ellipse EllipseOf(const TJwwEntArc& a);

// The steps SampleArc takes for sweep (radians): one at least every 5
// degrees, 1 to 720 of them.
int ArcSteps(double sweep);

// Points along an arc of e from parameter t0 through sweep (radians,
// signed), ArcSteps(sweep) steps, both ends included; none when t0 or sweep
// is not a finite number.
std::vector<Pt> SampleArc(const Ellipse& e, double t0, double sweep);

// Sweep of an arc from sa to ea degrees, counter-clockwise, in (0, 360];
// equal angles give the whole turn, and so does a sweep that is not a finite
// number.
double ArcSweepDegrees(double sa, double ea);

// The points that must lie inside an area for the entity en of jg to lie
// inside it: a line's ends; an arc's points along it (SampleArc); for
// circles and the circular solids the two corners of the square of the
// centre plus and minus the radius; a text's base point (its size is on
// paper, not in the drawing); a point's, mark's or block reference's point;
// a dimension's line ends and its text's base point; a solid's corners.
// Empty when en refers to no entity.
std::vector<Pt> KeyPoints(const TJGdata& jg, const TJwwEntNo& en);

// An axis-aligned box in drawing coordinates; empty holds no point.
struct EntityBox {
  double min_x = 0, min_y = 0, max_x = 0, max_y = 0;
  bool empty = true;
  // Grows the box to hold (x, y).
  void Add(double x, double y);
  // Grows the box to hold other.
  void Add(const EntityBox& other);
  // The longer side; 0 for an empty box.
  double Extent() const;
};

// The box of the points and radii the file gives for the entity en of jg:
// the box of its KeyPoints, but for an arc the square of its whole circle
// (quicker, and whatever part of it is drawn). Empty when en
// refers to no entity. A coordinate that is not a finite number makes the
// box's sides not finite too; callers that need finite boxes check.
EntityBox BoxOf(const TJGdata& jg, const TJwwEntNo& en);

// The union of BoxOf over every entity of jg (ForEachEntity) whose box is
// finite.
EntityBox DrawingBox(const TJGdata& jg);

}  // namespace jwkeys

#endif  // JWKEYS_JWWGAIBU_GEOMETRY_H_
