// Helpers shared by the tests of the exchange-file reader and writer.
#ifndef JWKEYS_JWWGAIBU_EXCHANGE_TEST_UTIL_H_
#define JWKEYS_JWWGAIBU_EXCHANGE_TEST_UTIL_H_

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "jwwgaibu/jwwgaibu.h"
#include "platform/system_platform.h"

namespace jwkeys {

// True when the ANSI code page of this test run is 932: on POSIX always, on
// Windows with a Japanese user locale. The platform is asked (two bytes that
// only Shift_JIS reads as 東); expectations that hold only for Shift_JIS are
// skipped otherwise.
inline bool AnsiIsShiftJis() {
  static const bool shift_jis = MakeSystemPlatform()->DecodeAnsi("\x93\x8C") == u"\u6771";
  return shift_jis;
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
