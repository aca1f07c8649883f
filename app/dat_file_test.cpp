/*
 * Checks the path rules, the reading of varied files, the exact bytes written and the clean-up
 * after a failed write. Files live in the map of a RecordingPlatform, so a test plants bytes there
 * and compares what comes back; the failure test puts a FailingPlatform in front of it.
 */
#include "app/dat_file.h"

#include <string>

#include "gtest/gtest.h"
#include "platform/fake/failing_platform.h"
#include "platform/fake/recording_platform.h"

namespace jwkeys {
namespace {

TEST(DatFilePathTest, FolderAndExtension) {
  EXPECT_EQ(DatFilePathFor(u"C:\\tools\\send.exe"), u"C:\\tools\\send.dat");
  EXPECT_EQ(DatFilePathFor(u"C:\\tools\\send.old.exe"), u"C:\\tools\\send.old.dat");
  EXPECT_EQ(DatFilePathFor(u"C:\\my.dir\\send"), u"C:\\my.dir\\send.dat");
  // The colon follows the dot here, so .x belongs to the part before it and .dat is appended.
  EXPECT_EQ(DatFilePathFor(u"C.x:send"), u"C.x:send.dat");
  EXPECT_EQ(DatFilePathFor(u"send"), u"send.dat");
  EXPECT_EQ(DatFilePathFor(u""), u".dat");

  EXPECT_EQ(FolderOf(u"C:\\tools\\send.exe"), u"C:\\tools\\");
  EXPECT_EQ(FolderOf(u"C:send.exe"), u"C:");
  EXPECT_EQ(FolderOf(u"send.exe"), u"");
}

TEST(DatFileTest, ReadVariants) {
  const std::u16string path = u"C:\\t\\p.dat";
  const struct {
    std::string bytes;
    WindowPosition position;
  } cases[] = {
      {"\xEF\xBB\xBF"
       "120\r\n80\r\n",
       {120, 80}},
      {"abc\r\n300\r\n", {0, 300}},
      {"300", {300, 50}},
      {"", {50, 50}},
      {"-1200\n-5\n999\n", {-1200, -5}},
      {"7\r8", {7, 8}},
      {" 12\n12 \n", {12, 0}},
      {std::string("\xFF\xFE"
                   "3\0\n\0"
                   "4\0",
                   8),
       {3, 4}},
  };
  // A fresh platform for each case holds that case's file alone. Text that is no number reads as
  // 0, while an absent line keeps 50.
  for (const auto& c : cases) {
    RecordingPlatform fake;
    fake.files[path] = c.bytes;
    EXPECT_EQ(ReadDatFile(fake, path), c.position) << c.bytes;
  }
  RecordingPlatform fake;
  EXPECT_EQ(ReadDatFile(fake, path), (WindowPosition{50, 50}));
}

TEST(DatFileTest, WrittenForm) {
  RecordingPlatform fake;
  const std::u16string path = u"C:\\t\\p.dat";
  // Longer than the new content, so a tail left over from the old file would show.
  fake.files[path] = "old content that is longer";
  EXPECT_TRUE(WriteDatFile(fake, path, {120, 80}));
  EXPECT_EQ(fake.files[path],
            "\xEF\xBB\xBF"
            "120\r\n80\r\n");
  // 3 bytes of mark, 5 for 120 with CR LF and 4 for 80 with CR LF.
  EXPECT_EQ(fake.files[path].size(), 12u);

  EXPECT_TRUE(WriteDatFile(fake, path, {-1200, 0}));
  EXPECT_EQ(fake.files[path], "\xEF\xBB\xBF-1200\r\n0\r\n");
  EXPECT_EQ(ReadDatFile(fake, path), (WindowPosition{-1200, 0}));
}

// Writing leaves half a file behind and fails: the half file goes.
TEST(DatFileTest, FailedWriteDeletesTheFile) {
  RecordingPlatform fake;
  FailingPlatform failing(fake);
  const std::u16string path = u"C:\\t\\p.dat";
  fake.files[path] =
      "\xEF\xBB\xBF"
      "1\r\n2\r\n";
  // The last argument is how many bytes get through before the fault, here two of the mark's
  // three.
  failing.FailWrites(WriteFault::kMidWrite, path, FailingPlatform::kForGood, 2);
  EXPECT_FALSE(WriteDatFile(failing, path, {120, 80}));
  // Uses count because looking the path up with [] would itself create the entry.
  EXPECT_EQ(fake.files.count(path), 0u);
}

}  // namespace
}  // namespace jwkeys
