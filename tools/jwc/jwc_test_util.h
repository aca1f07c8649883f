// Helpers of jwc's unit tests: the fixtures and expected outputs of the
// end-to-end cases.
#ifndef JWKEYS_TOOLS_JWC_JWC_TEST_UTIL_H_
#define JWKEYS_TOOLS_JWC_JWC_TEST_UTIL_H_

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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

}  // namespace jwkeys

#endif  // JWKEYS_TOOLS_JWC_JWC_TEST_UTIL_H_
