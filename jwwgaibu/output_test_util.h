// Helpers shared by the tests of the entity commands, the collection and the
// bulk re-output.
#ifndef JWKEYS_JWWGAIBU_OUTPUT_TEST_UTIL_H_
#define JWKEYS_JWWGAIBU_OUTPUT_TEST_UTIL_H_

#include <string>
#include <vector>

#include "jwwgaibu/jwwgaibu.h"
#include "myfunc/myfunc.h"
#include "platform/fake/fake_platform.h"

namespace jwkeys {

// The collected command lines, as UTF-8 for readable test failures.
inline std::vector<std::string> OutLines(const TJGdata& jg) {
  std::vector<std::string> out;
  for (Integer i = 0; i < jg.t_MemN; ++i)
    out.push_back(ToUtf8(jg.t_Mem[static_cast<std::size_t>(i)]));
  return out;
}

// A model on the fake platform with the output attribute state reset, as a
// transformation has it after reading its exchange file.
struct FakeModel {
  FakePlatform fake;
  TJGdata jg{fake};
  FakeModel() {
    SetDecimalSymbol(u'.');
    jg.S_Init();
  }
};

}  // namespace jwkeys

#endif  // JWKEYS_JWWGAIBU_OUTPUT_TEST_UTIL_H_
