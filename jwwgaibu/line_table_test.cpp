// The line table: which lines the reader takes, and the report of those it
// did not, counted while a file is read.
#include "jwwgaibu/line_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jwwgaibu/helper_thread.h"
#include "jwwgaibu/jwwgaibu.h"
#include "jwwgaibu/test_access.h"
#include "myfunc/myfunc.h"
#include "platform/fake/recording_platform.h"

namespace jwkeys {
namespace {

// The bytes of a file of lines in UTF-16LE with its byte-order mark, which
// the reader reads as text only, never as bytes.
std::string Utf16File(const std::u16string& text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

// The three ways a file's lines reach the line table: as bytes on the
// calling thread, as bytes split on a helper thread, and as UTF-16 text.
enum class Way { kBytes, kAhead, kText };

ReadReport ReadReportOf(const std::u16string& lines, Way way) {
  RecordingPlatform fake;
  fake.files[u"t.txt"] = way == Way::kText ? Utf16File(lines) : "\xEF\xBB\xBF" + ToUtf8(lines);
  ReadTuning ahead;
  ahead.thread_bytes = 0;
  TJGdata d(fake);
  if (way == Way::kAhead) TJGdataAccess::SetReadTuning(d, &ahead);
  EXPECT_TRUE(d.OpenTempFile(u"t.txt"));
  return d.LastRead();
}

const Way kWays[] = {Way::kBytes, Way::kAhead, Way::kText};

// Whether the reader takes a line, by its table of rows: the first field and
// the number of fields n (a blank at the end starts one more field). A line
// taken is not in the report; TakesLine gives the same answer.
TEST(LineTableTest, LinesTheReaderTakesOrLeaves) {
  struct Case {
    const char16_t* line;
    bool read;
  };
  const Case cases[] = {
      // Unknown codes: read only as a line when they have four fields.
      {u"hv 0", false},
      {u"#jwc-test", false},
      {u"hk", false},
      {u"hv 1 2 3", true},
      // Too few or too many fields for the code; four make a line.
      {u"hs 1 2", false},
      {u"hs 1 2 3", true},
      {u"ci 1 2 3 ", false},
      {u"ci 1 2 3 4", false},
      {u"ci 1 2 3 4 5 6", false},
      {u"ci 0 0 5", true},
      {u"ci 0 0 5 0 90 1 0", true},
      {u"ci 0 0 5 0 90 1 0 9", true},
      {u"pt 1 2 3 4", false},
      {u"pt 1 2", true},
      {u"pt 1 2 1 0 3", true},
      {u"ch 1 2 3 \"x", false},
      {u"ch 1 2 3 4 \"a  b", true},
      {u"cs 1 2 3 4 5 6 7", true},
      {u"sl 1 2", false},
      {u"sl 1 2 3 4", true},
      {u"sl 1 2 3 4 5", false},
      {u"sl 1 2 3 4 5 6", true},
      {u"sl 1 2 3 4 5 6 7", false},
      {u"sl 1 2 3 4 5 6 7 8", true},
      {u"sc 1 2 3 4 5 6 7", false},
      {u"sg 1 2 3 4 5 6 7 8", true},
      {u"BL 1 2", false},
      {u"BL 1 2 door", true},
      {u"hzs 420", false},
      {u"hzs 420 297", true},
      {u"hrgb 1 2 3 4 5 6 7 8", true},
      // Lines of numbers: four make a line, any other count nothing.
      {u"1 2 3", false},
      {u"1 2 3 4 5", false},
      {u"0 0 10 0", true},
      // Indicated points: three fields or more and a number from 1 to 99.
      {u"hp1 0 0", true},
      {u"hp2ci 100 50", true},
      {u"hp99- 0 0", true},
      {u"hp 1 100 200", false},
      {u"hp0 1 2", false},
      {u"hp100 1 2", false},
      {u"hp5 1", false},
      // Codes read with any number of fields.
      {u"lg0 11", true},
      {u"lynwalls and doors", true},
      {u"cn\"$ＭＳ ゴシック", true},
      {u"cn0 2 2 0 1", true},
      {u"lc", true},
      {u"z3", true},
      {u"pn5", true},
      {u"pl", true},
      {u"msg", true},
      {u"#", true},
      {u"hhp3", true},
      {u"bz", true},
      // "file=" anywhere in the first field, which then takes the rest.
      {u"file=", true},
      {u"  file=C:\\jww\\a b.jww", true},
      {u"xfile=abc", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.line));
    EXPECT_EQ(TJGdata::TakesLine(c.line), c.read);
    for (Way way : kWays) {
      SCOPED_TRACE(static_cast<int>(way));
      const ReadReport report = ReadReportOf(std::u16string(c.line) + u"\r\n", way);
      EXPECT_EQ(report.unread, c.read ? 0 : 1);
    }
  }
  // Nothing to read, and Jw_cad's first line: not taken, not counted either.
  for (const char16_t* line : {u"", u"   ", u"\"", u"hq"}) {
    SCOPED_TRACE(ToUtf8(line));
    EXPECT_FALSE(TJGdata::TakesLine(line));
    for (Way way : kWays) EXPECT_EQ(ReadReportOf(std::u16string(line) + u"\r\n", way).unread, 0);
  }
}

// Lines not read, grouped by their first field in the order they first came,
// with the line each group first came on; numbers are one group. Every line
// counts, those read on the helper thread too.
TEST(LineTableTest, GroupsByFirstFieldInFileOrder) {
  const std::u16string file =
      u"hq\r\n"            // 1
      u"hv 0\r\n"          // 2
      u"0 0 10 0\r\n"      // 3
      u"hp 1 100 200\r\n"  // 4
      u"1 2 3\r\n"         // 5
      u"hv 1\n"            // 6: a lone LF ends a line as well
      u"\r\n"              // 7
      u"7 8 9 10 11\r"     // 8: and a lone CR
      u"JWW 1\r\n";        // 9
  for (Way way : kWays) {
    SCOPED_TRACE(static_cast<int>(way));
    const ReadReport report = ReadReportOf(file, way);
    EXPECT_FALSE(report.file_line);
    EXPECT_EQ(report.unread, 6);
    ASSERT_EQ(report.by_code.size(), 4u);
    EXPECT_EQ(report.by_code[0].code, u"hv");
    EXPECT_EQ(report.by_code[0].count, 2);
    EXPECT_EQ(report.by_code[0].first_line, 2);
    EXPECT_EQ(report.by_code[1].code, u"hp");
    EXPECT_EQ(report.by_code[1].count, 1);
    EXPECT_EQ(report.by_code[1].first_line, 4);
    EXPECT_EQ(report.by_code[2].code, u"");
    EXPECT_EQ(report.by_code[2].count, 2);
    EXPECT_EQ(report.by_code[2].first_line, 5);
    EXPECT_EQ(report.by_code[3].code, u"JWW");
    EXPECT_EQ(report.by_code[3].first_line, 9);
  }
}

// The report is that of the last file read: each read, and DataInit, start
// it afresh.
TEST(LineTableTest, FileLineEmptyOrNot) {
  for (const char* bytes : {"hq\r\nfile=\r\n", "file=C:\\jww\\a.jww\r\n",
                            "\xEF\xBB\xBF"
                            "file=\r\n"}) {
    SCOPED_TRACE(bytes);
    RecordingPlatform platform;
    platform.files[u"t.txt"] = bytes;
    platform.files[u"none.txt"] = "hv 0\r\n";
    TJGdata d(platform);
    ASSERT_TRUE(d.OpenTempFile(u"t.txt"));
    EXPECT_TRUE(d.LastRead().file_line);
    EXPECT_EQ(d.LastRead().unread, 0);
    ASSERT_TRUE(d.OpenTempFile(u"none.txt"));
    EXPECT_FALSE(d.LastRead().file_line);
    EXPECT_EQ(d.LastRead().unread, 1);
    d.DataInit();
    EXPECT_EQ(d.LastRead().unread, 0);
    EXPECT_FALSE(d.OpenTempFile(u"absent.txt"));
    EXPECT_EQ(d.LastRead().unread, 0);
  }
}

// A long first field is cut; past 50 different ones, lines are only counted.
TEST(LineTableTest, LongAndManyFirstFields) {
  std::u16string file = u"事務室の床面積は二十四平方メートルで窓が二つあります\r\n";
  for (int k = 0; k < 60; ++k) file += u"x" + FromUtf8(std::to_string(k)) + u"\r\n";
  for (Way way : kWays) {
    SCOPED_TRACE(static_cast<int>(way));
    const ReadReport report = ReadReportOf(file, way);
    ASSERT_EQ(report.by_code.size(), 50u);
    EXPECT_EQ(report.by_code[0].code, u"事務室の床面積は二十四平方メートルで窓が…");
    EXPECT_EQ(report.by_code[49].code, u"x48");
    EXPECT_EQ(report.by_code[49].first_line, 50);
    EXPECT_EQ(report.unread, 61);
    EXPECT_EQ(report.other_codes, 11);
  }
}

}  // namespace
}  // namespace jwkeys
