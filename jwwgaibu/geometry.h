// Where an entity lies in the drawing's plane: the one per-kind answer for
// programs that measure a model (a drawing's extent, a spatial index).
#ifndef JWKEYS_JWWGAIBU_GEOMETRY_H_
#define JWKEYS_JWWGAIBU_GEOMETRY_H_

#include "jwwgaibu/jwwgaibu.h"

namespace jwkeys {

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
// a line's ends; a point's, mark's or block reference's point; a text's
// base point (its size is on paper, not in the drawing); a dimension's line
// ends and its text's base point; a solid's corners; and for circles, arcs
// and the circular solids the square of the centre plus and minus the
// radius (the whole circle, whatever part of it is drawn). Empty when en
// refers to no entity. A coordinate that is not a finite number makes the
// box's sides not finite too; callers that need finite boxes check.
EntityBox BoxOf(const TJGdata& jg, const TJwwEntNo& en);

// The union of BoxOf over every entity of jg (ForEachEntity) whose box is
// finite.
EntityBox DrawingBox(const TJGdata& jg);

}  // namespace jwkeys

#endif  // JWKEYS_JWWGAIBU_GEOMETRY_H_
