// The values of one compared unit, sorted by how they are compared.
#ifndef JWKEYS_DRAWDIFF_SIGNATURE_H_
#define JWKEYS_DRAWDIFF_SIGNATURE_H_

#include <string>
#include <vector>

#include "drawdiff/drawdiff.h"

namespace jwkeys {

struct Signature {
  struct Angle {
    double value = 0;
    double turn = 0;        // a whole turn in the angle's unit; 0: the angle does not wrap
    double radius = 0;      // the radius it turns a point at
    double per_radian = 1;  // units per radian
  };
  std::vector<Integer> whole;         // compared exactly
  std::vector<std::u16string> texts;  // compared exactly
  std::vector<double> coords;         // within the tolerance
  std::vector<double> values;         // within 1e-9 of their size
  std::vector<Angle> angles;
  bool reversible = false;  // coords are two points that may swap (a plain line)
};

// The signature of unit u of jg.
Signature SignatureOf(const TJGdata& jg, const DiffUnit& u);

// The largest difference of coordinates between a and b when they match
// within tolerance, else a negative number.
double Distance(const Signature& a, const Signature& b, double tolerance);

}  // namespace jwkeys

#endif  // JWKEYS_DRAWDIFF_SIGNATURE_H_
