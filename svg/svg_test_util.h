// Helpers of the picture tests: the points of SVG path data.
#ifndef JWKEYS_SVG_SVG_TEST_UTIL_H_
#define JWKEYS_SVG_SVG_TEST_UTIL_H_

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "jwwgaibu/geometry.h"

namespace jwkeys {

// Every point that path data passes through: the ends of its M, L and A
// commands, in order.
inline std::vector<Pt> PathPoints(const std::string& d) {
  std::vector<Pt> pts;
  std::istringstream in(d);
  std::string word;
  while (in >> word) {
    const char command = word[0];
    std::vector<double> v;
    if (word.size() > 1) v.push_back(std::stod(word.substr(1)));
    const std::size_t count = command == 'A' ? 7 : command == 'Z' ? 0 : 2;
    while (v.size() < count && in >> word) v.push_back(std::stod(word));
    if (count > 0 && v.size() == count) pts.push_back({v[count - 2], v[count - 1]});
  }
  return pts;
}

}  // namespace jwkeys

#endif  // JWKEYS_SVG_SVG_TEST_UTIL_H_
