// The one tolerance of entity output and collection: points closer than it
// coincide, radii, sizes and scales within it count as zero, and a
// dimension's own length is written to it.
#pragma once

#include <cmath>
#include <string>

#include "myfunc/myfunc.h"

namespace jwkeys {

inline constexpr double kEps = 1e-10;

// Both coordinates closer than kEps. A NaN coordinate never coincides.
inline bool Coincide(double x1, double y1, double x2, double y2) {
  return std::fabs(x1 - x2) < kEps && std::fabs(y1 - y2) < kEps;
}

// A NaN is neither: it is not "within" the tolerance.
inline bool RadiusZero(double r) { return r <= kEps; }
inline bool SizeZero(double v) { return std::fabs(v) <= kEps; }

// A dimension's text when it is given none: the dimension line's length,
// brought to the nearest multiple of kEps.
inline std::u16string DimLengthText(double lx1, double ly1, double lx2, double ly2) {
  return FloatToFileText(std::floor(PointDistance(lx1, ly1, lx2, ly2) / kEps + 0.5) * kEps);
}

}  // namespace jwkeys
