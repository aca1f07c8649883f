// Helpers of jwc's unit tests: the fixtures and expected outputs of the
// end-to-end cases, and the points of SVG path data.
#ifndef JWKEYS_TOOLS_JWC_JWC_TEST_UTIL_H_
#define JWKEYS_TOOLS_JWC_JWC_TEST_UTIL_H_

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tools/jwc/svg_geometry.h"

namespace jwkeys {

// The bytes of the file at p, or "" when it cannot be read (a test comparing
// with them then fails).
inline std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// testdata/<name> beside this header.
inline std::string ReadJwcTestdata(const char* name) {
  return ReadBytes(std::filesystem::path(__FILE__).parent_path() / "testdata" / name);
}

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

#endif  // JWKEYS_TOOLS_JWC_JWC_TEST_UTIL_H_
