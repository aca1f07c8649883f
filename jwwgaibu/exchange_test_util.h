// Helpers shared by the tests of the exchange-file reader and writer.
#ifndef JWKEYS_JWWGAIBU_EXCHANGE_TEST_UTIL_H_
#define JWKEYS_JWWGAIBU_EXCHANGE_TEST_UTIL_H_

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "jwwgaibu/jwwgaibu.h"

namespace jwkeys {

// True when the ANSI code page of this test run is 932: natively (iconv
// stands in for it) and under Wine with a Japanese locale. Expectations that
// hold only for Shift_JIS are skipped otherwise.
inline bool AnsiIsShiftJis() {
  const char* locale = std::getenv("JWKEYS_TEST_LOCALE");
  if (locale == nullptr) return false;
  const std::string_view l(locale);
  return l == "native" || l == "ja_JP";
}

// The lines of the output buffer.
inline std::vector<std::u16string> BufferLines(const TJGdata& d) {
  return std::vector<std::u16string>(d.t_Mem.begin(), d.t_Mem.begin() + d.t_MemN);
}

// The bytes of a file below tests/data.
inline std::string TestDataBytes(const std::string& relative) {
  std::ifstream in(std::string(JWKEYS_TESTDATA_DIR) + "/" + relative, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace jwkeys

#endif  // JWKEYS_JWWGAIBU_EXCHANGE_TEST_UTIL_H_
