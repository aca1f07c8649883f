// The room the reader reserves before it reads: the fields of each line are
// counted sixteen or eight bytes at a time, so fields that begin right after
// a word boundary must count as well as any other.
#include <gtest/gtest.h>

#include <string>

#include "jwwgaibu/helper_thread.h"
#include "jwwgaibu/jwwgaibu.h"
#include "jwwgaibu/test_access.h"
#include "platform/fake/recording_platform.h"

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
    RecordingPlatform fake;
    std::string bytes;
    for (int i = 0; i < 2500; ++i) bytes += std::string(c.line) + "\r\n";
    fake.files[u"a.txt"] = bytes;
    TJGdata d(fake);
    d.OpenTempFile(u"a.txt");
    EXPECT_EQ(d.EntLineN, c.stores ? 2500 : 0) << c.line;
    EXPECT_EQ(d.EntLine.capacity(), c.stores ? 3000u : 0u) << c.line;
  }
}

// The first look counts the file's 256 KiB runs by turns on two threads
// (here from the first byte on) and adds the counts up in order: a "cs" line
// after a "msg" line is a dimension even when the "msg" ends an earlier run,
// also across a run with neither.
TEST(ReaderReserveTest, DimensionsAcrossRunsCount) {
  ReadTuning threads;
  threads.thread_bytes = 0;
  constexpr std::size_t kRun = 256 * 1024;
  // Lines that count as nothing, filling a run up to `last`, which ends it.
  auto run = [&](const std::string& last) {
    return "x" + std::string(kRun - 3 - last.size(), 'x') + "\r\n" + last;
  };
  const std::string dimension = "0 0 100 0\r\ncs 50 5 1 0 \"100\r\n";
  for (const bool gap : {false, true}) {
    SCOPED_TRACE(gap ? "a run between" : "next run");
    RecordingPlatform fake;
    std::string bytes = run("msg\r\n");
    if (gap) bytes += run("1 2 3 4\r\n");
    bytes += dimension;
    for (int i = 0; i < 1000; ++i) bytes += "ch 1 1 1 0 x\r\n";
    fake.files[u"a.txt"] = bytes;
    TJGdata d(fake);
    TJGdataAccess::SetReadTuning(d, &threads);
    ASSERT_TRUE(d.OpenTempFile(u"a.txt"));
    EXPECT_EQ(d.EntDimN, 1);
    EXPECT_EQ(d.EntTextN, 1000);
    // 2000 if the "cs" line were counted as a text.
    EXPECT_EQ(d.EntText.capacity(), 1000u);
  }
}

}  // namespace
}  // namespace jwkeys
