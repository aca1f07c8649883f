// Helpers shared by the tests of the commands, adding to the model and the
// bulk re-output.
#ifndef JWKEYS_JWWGAIBU_OUTPUT_TEST_UTIL_H_
#define JWKEYS_JWWGAIBU_OUTPUT_TEST_UTIL_H_

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "jwwgaibu/jwwgaibu.h"
#include "myfunc/myfunc.h"
#include "platform/fake/recording_platform.h"

namespace jwkeys {

// The collected command lines, entries 0 to t_MemN - 1: as UTF-8 for
// readable test failures, or as the buffer holds them with
// BufferLines<std::u16string>.
template <typename Text = std::string>
std::vector<Text> BufferLines(const TJGdata& jg) {
  std::vector<Text> out;
  for (Integer i = 0; i < jg.t_MemN; ++i) {
    const std::u16string& line = jg.t_Mem[static_cast<std::size_t>(i)];
    if constexpr (std::is_same_v<Text, std::string>) {
      out.push_back(ToUtf8(line));
    } else {
      out.push_back(line);
    }
  }
  return out;
}

// Compares the seven fields of an attribute record one by one, so that a
// failure names the field.
inline void ExpectSameAttr(const TJwwEntAttr& got, const TJwwEntAttr& want) {
  EXPECT_EQ(got.IPNo, want.IPNo);
  EXPECT_EQ(got.LGrp, want.LGrp);
  EXPECT_EQ(got.Lay, want.Lay);
  EXPECT_EQ(got.Col, want.Col);
  EXPECT_EQ(got.Ltp, want.Ltp);
  EXPECT_EQ(got.Wid, want.Wid);
  EXPECT_EQ(got.Attr, want.Attr);
}

// A model on the fake platform with the output attribute state reset, as a
// transformation has it after reading its exchange file.
struct FakeModel {
  RecordingPlatform fake;
  TJGdata jg{fake};
  FakeModel() {
    SetDecimalSymbol(u'.');
    jg.S_Init();
  }
};

}  // namespace jwkeys

#endif  // JWKEYS_JWWGAIBU_OUTPUT_TEST_UTIL_H_
