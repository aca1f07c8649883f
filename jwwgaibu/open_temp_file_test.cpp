// Reading an exchange file held in memory: ReadTempBytes reads what
// OpenTempFile reads of a file holding the same bytes, and ReadTempLines
// what it reads of the UTF-8 file of the lines.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "jwwgaibu/helper_thread.h"
#include "jwwgaibu/jwwgaibu.h"
#include "jwwgaibu/test_access.h"
#include "platform/fake/recording_platform.h"
#include "platform/system_platform.h"

namespace jwkeys {
namespace {

// Two lines, a text and one line no row takes, in each encoding the reader
// tells by its mark.
struct BytesCase {
  const char* name;
  std::string bytes;
  TextEncoding encoding;
};

std::string Utf16Le(std::u16string_view text) {
  std::string out = "\xFF\xFE";
  for (char16_t c : text) {
    out.push_back(static_cast<char>(c & 0xFF));
    out.push_back(static_cast<char>(c >> 8));
  }
  return out;
}

constexpr std::u16string_view kText =
    u"file=C:\\jw\\a.jww\r\n0 0 10 10\r\nzz 1\r\n5 5 6 6\r\nch 1 2 1 0 ab\r\n";

const BytesCase kBytesCases[] = {
    {"Ansi", "file=C:\\jw\\a.jww\r\n0 0 10 10\r\nzz 1\r\n5 5 6 6\r\nch 1 2 1 0 ab\r\n",
     TextEncoding::kAnsi},
    {"Utf8",
     "\xEF\xBB\xBF"
     "file=C:\\jw\\a.jww\n0 0 10 10\nzz 1\n5 5 6 6\nch 1 2 1 0 ab",
     TextEncoding::kUtf8Bom},
    {"Utf16", Utf16Le(kText), TextEncoding::kUtf16LE},
};

void ExpectTheDrawing(const TJGdata& d, TextEncoding encoding) {
  EXPECT_EQ(d.ZumenFile, u"C:\\jw\\a.jww");
  ASSERT_EQ(d.EntLineN, 2);
  EXPECT_EQ(d.EntLine[1].x1, 5.0);
  EXPECT_EQ(d.EntLine[1].y2, 6.0);
  ASSERT_EQ(d.EntTextN, 1);
  EXPECT_EQ(d.EntText[0].st, u"ab");
  EXPECT_EQ(d.FileEncoding, encoding);
  EXPECT_EQ(d.MojiCode, encoding == TextEncoding::kUtf8Bom);
  EXPECT_TRUE(d.LastRead().file_line);
  ASSERT_EQ(d.LastRead().by_code.size(), 1u);
  EXPECT_EQ(d.LastRead().by_code[0].code, u"zz");
  EXPECT_EQ(d.LastRead().by_code[0].first_line, 3);
}

TEST(ReadTempBytes, ReadsAsOpenTempFileReadsAFileOfTheBytes) {
  const auto system = MakeSystemPlatform();
  RecordingPlatform fake(system.get());
  for (const BytesCase& c : kBytesCases) {
    SCOPED_TRACE(c.name);
    TJGdata from_memory(fake);
    EXPECT_TRUE(from_memory.ReadTempBytes(c.bytes));
    ExpectTheDrawing(from_memory, c.encoding);

    fake.files[u"JWC_TEMP.TXT"] = c.bytes;
    TJGdata from_file(fake);
    ASSERT_TRUE(from_file.OpenTempFile(u"JWC_TEMP.TXT"));
    ExpectTheDrawing(from_file, c.encoding);
  }
  EXPECT_EQ(fake.files.size(), 1u);  // the memory reads wrote nothing
}

// Pieces of a few bytes and the helper threads from the first byte on: the
// lines cut across pieces and read ahead on the second thread come out the
// same.
TEST(ReadTempBytes, ReadsAheadOnTheSecondThreadAlike) {
  const auto system = MakeSystemPlatform();
  RecordingPlatform fake(system.get());
  ReadTuning tuning;
  tuning.piece_bytes = 7;
  tuning.thread_bytes = 0;
  for (const BytesCase& c : kBytesCases) {
    SCOPED_TRACE(c.name);
    TJGdata d(fake);
    TJGdataAccess::SetReadTuning(d, &tuning);
    EXPECT_TRUE(d.ReadTempBytes(c.bytes));
    ExpectTheDrawing(d, c.encoding);
  }
}

TEST(ReadTempLines, ReadsTheLinesAsTheirUtf8File) {
  RecordingPlatform fake;
  TJGdata d(fake);
  const std::vector<std::u16string> lines = {u"file=C:\\jw\\a.jww", u"0 0 10 10", u"zz 1",
                                             u"5 5 6 6", u"ch 1 2 1 0 ab"};
  EXPECT_TRUE(d.ReadTempLines(lines));
  ExpectTheDrawing(d, TextEncoding::kUtf8Bom);

  // A line break inside a line makes two lines, as in the file.
  TJGdata broken(fake);
  const std::vector<std::u16string> two = {u"0 0 1 1\r\n2 2 3 3", u"ch 0 0 1 0 \u6771"};
  EXPECT_TRUE(broken.ReadTempLines(two));
  EXPECT_EQ(broken.EntLineN, 2);
  ASSERT_EQ(broken.EntTextN, 1);
  EXPECT_EQ(broken.EntText[0].st, u"\u6771");
  EXPECT_TRUE(fake.files.empty());
}

}  // namespace
}  // namespace jwkeys
