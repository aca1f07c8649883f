// The room the reader reserves before it reads: the fields of each line are
// counted sixteen or eight bytes at a time, so fields that begin right after
// a word boundary must count as well as any other.
#include <gtest/gtest.h>

#include <string>

#include "jwwgaibu/jwwgaibu.h"
#include "platform/fake/fake_platform.h"

namespace jwkeys {
namespace {

TEST(ReaderReserveTest, FieldsAcrossWordBoundariesCount) {
  struct Case {
    const char* line;
    bool stores;  // a line of four numbers
  };
  const Case cases[] = {
      {"123456789012345 123456789012345 1 2", true},  // a field at byte 16
      {"1234567 1234567 1234567", false},             // three fields only
      {"1234567 1 2 3", true},                        // a field at byte 8
      {"123456789012345\t1234567 1234567 1", true},
      {"1 2 3", false},
  };
  for (const Case& c : cases) {
    FakePlatform fake;
    std::string bytes;
    for (int i = 0; i < 2500; ++i) bytes += std::string(c.line) + "\r\n";
    fake.files[u"a.txt"] = bytes;
    TJGdata d(fake);
    d.OpenTempFile(u"a.txt");
    EXPECT_EQ(d.EntLineN, c.stores ? 2500 : 0) << c.line;
    EXPECT_EQ(d.EntLine.capacity(), c.stores ? 3000u : 0u) << c.line;
  }
}

}  // namespace
}  // namespace jwkeys
