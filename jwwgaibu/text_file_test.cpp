#include "jwwgaibu/text_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "jwwgaibu/exchange_test_util.h"
#include "jwwgaibu/helper_thread.h"
#include "jwwgaibu/line_runs.h"
#include "myfunc/myfunc.h"
#include "platform/fake/failing_platform.h"
#include "platform/fake/recording_platform.h"
#include "platform/system_platform.h"

namespace jwkeys {
namespace {

using Lines = std::vector<std::u16string>;

const std::u16string kPath = u"C:\\data\\file.txt";

struct ReadResult {
  bool ok = false;
  TextEncoding encoding = TextEncoding::kAnsi;
  Lines lines;
};

// A file is read on the calling thread, or ahead on a second one (taking
// no line as numbers here); both give the same lines.
enum class Way { kInline, kAhead };
constexpr Way kWays[] = {Way::kInline, Way::kAhead};

bool TakeNoLine(std::string_view, FourNumbers&) { return false; }

ReadResult Read(Platform& platform, const std::u16string& path, Way way = Way::kInline) {
  ReadResult r;
  auto text = [&r](std::u16string_view line) { r.lines.emplace_back(line); };
  if (way == Way::kInline) {
    r.ok = ReadTextFileLines(platform, path, &r.encoding, text);
  } else {
    r.ok = ReadTextFileLinesAhead(
        platform, path, &r.encoding, TakeNoLine,
        [](const FourNumbers&) { ADD_FAILURE() << "no line is taken"; },
        [&r](std::string_view line) { r.lines.emplace_back(line.begin(), line.end()); }, text);
  }
  return r;
}

ReadResult ReadBytes(const std::string& bytes, Platform* text_services = nullptr,
                     Way way = Way::kInline) {
  RecordingPlatform fake(text_services);
  fake.files[kPath] = bytes;
  return Read(fake, kPath, way);
}

struct ReadCase {
  const char* name;
  std::string bytes;
  TextEncoding encoding;
  Lines lines;
};

// Only ASCII in the ANSI cases: they hold in every code page.
const ReadCase kReadCases[] = {
    {"Empty", "", TextEncoding::kAnsi, {}},
    {"AllThreeLineEnds", "a\r\nb\rc\nd", TextEncoding::kAnsi, {u"a", u"b", u"c", u"d"}},
    {"FinalBreakMakesNoLine", "a\r\n", TextEncoding::kAnsi, {u"a"}},
    {"EmptyLinesCount", "a\r\n\r\n\n", TextEncoding::kAnsi, {u"a", u"", u""}},
    {"LfCrIsTwoBreaks", "a\n\rb", TextEncoding::kAnsi, {u"a", u"", u"b"}},
    {"NulEndsTheText", std::string("a\r\nb\0c\r\nd", 9), TextEncoding::kAnsi, {u"a", u"b"}},
    {"Utf8Mark",
     "\xEF\xBB\xBFx \xE3\x81\x82\r\ny\xF0\x9F\x98\x80",
     TextEncoding::kUtf8Bom,
     {u"x \u3042", u"y\U0001F600"}},
    {"Utf8MarkOnly", "\xEF\xBB\xBF", TextEncoding::kUtf8Bom, {}},
    {"Utf8InvalidBytes",
     "\xEF\xBB\xBF"
     "a\xE3\x81\r\n\xC0\x80z\xED\xA0\x80",
     TextEncoding::kUtf8Bom,
     {u"a\uFFFD", u"\uFFFD\uFFFDz\uFFFD\uFFFD\uFFFD"}},
    {"Utf8NulEndsTheText",
     std::string("\xEF\xBB\xBF"
                 "a\0b",
                 6),
     TextEncoding::kUtf8Bom,
     {u"a"}},
    {"Utf16LE",
     std::string("\xFF\xFE"
                 "a\0\r\0\n\0\x42\x30\x3D\xD8\x00\xDE",
                 14),
     TextEncoding::kUtf16LE,
     {u"a", u"\u3042\U0001F600"}},
    {"Utf16BEOddTrailingByte",
     std::string("\xFE\xFF\0a\0\n\x30\x42\x41", 9),
     TextEncoding::kUtf16BE,
     {u"a", u"\u3042\uFFFD"}},
    {"Utf16LoneSurrogatesPass",
     std::string("\xFF\xFE\x00\xD8"
                 "a\0\x00\xDC",
                 8),
     TextEncoding::kUtf16LE,
     {u"\xD800"
      u"a\xDC00"}},
    {"Utf16NulEndsTheText",
     std::string("\xFF\xFE"
                 "a\0\0\0b\0",
                 8),
     TextEncoding::kUtf16LE,
     {u"a"}},
};

class ReadTextFileTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadTextFileTest, DecodesAndSplits) {
  for (Way way : kWays) {
    ReadResult r = ReadBytes(GetParam().bytes, nullptr, way);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.encoding, GetParam().encoding);
    EXPECT_EQ(r.lines, GetParam().lines);
  }
}

INSTANTIATE_TEST_SUITE_P(TextFile, ReadTextFileTest, testing::ValuesIn(kReadCases),
                         [](const testing::TestParamInfo<ReadCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(TextFileTest, MissingFileIsNotRead) {
  for (Way way : kWays) {
    RecordingPlatform fake;
    ReadResult r = Read(fake, kPath, way);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.lines.empty());
  }
}

TEST(TextFileTest, ShiftJisWithAnInvalidByte) {
  if (!AnsiIsShiftJis()) GTEST_SKIP() << "ANSI code page is not 932 here";
  auto system = MakeSystemPlatform();
  // "あ テ" then a lead byte cut off by the line end, then "ｱ" (half-width).
  for (Way way : kWays) {
    ReadResult r = ReadBytes("\x82\xA0 \x83\x65\r\nx\x82\r\n\xB1", system.get(), way);
    EXPECT_EQ(r.encoding, TextEncoding::kAnsi);
    EXPECT_EQ(r.lines, (Lines{u"\u3042 \u30C6", u"x\uFFFD", u"\uFF71"}));
  }
}

// Lines around the 64 Ki-unit pieces the reader decodes in: a CR LF cut by a
// piece boundary, a line longer than a piece, many short lines.
Lines LongLines() {
  Lines lines;
  lines.push_back(std::u16string(65535, u'a'));
  lines.push_back(u"after the boundary");
  lines.push_back(std::u16string(200000, u'b'));
  for (int i = 0; i < 20000; ++i) lines.push_back(u"line " + std::u16string(i % 13, u'x'));
  lines.push_back(std::u16string(65534, u'c'));
  return lines;
}

// The lines, each ended by CR LF, after a UTF-8 byte-order mark or, for
// ASCII lines, as they are (the ANSI code page).
std::string FileOf(const Lines& lines, bool utf8) {
  std::string bytes = utf8 ? "\xEF\xBB\xBF" : "";
  for (const std::u16string& line : lines) bytes += ToUtf8(line) + "\r\n";
  return bytes;
}

TEST(TextFileTest, LinesAcrossPiecesSurviveEveryEncoding) {
  const Lines lines = LongLines();
  for (Way way : kWays) {
    for (bool utf8 : {true, false}) {
      RecordingPlatform fake;
      fake.files[kPath] = FileOf(lines, utf8);
      ReadResult r = Read(fake, kPath, way);
      EXPECT_EQ(r.encoding, utf8 ? TextEncoding::kUtf8Bom : TextEncoding::kAnsi);
      EXPECT_EQ(r.lines, lines);
    }
  }
  // The same text as UTF-16 in both byte orders, with lone CR and LF ends.
  for (bool big_endian : {false, true}) {
    std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::u16string text = lines[i] + (i % 2 == 0 ? u"\r" : u"\n");
      for (char16_t c : text) {
        const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
        bytes += big_endian ? std::string{hi, lo} : std::string{lo, hi};
      }
    }
    RecordingPlatform fake;
    fake.files[kPath] = bytes;
    EXPECT_EQ(Read(fake, kPath).lines, lines);
    EXPECT_EQ(Read(fake, kPath, Way::kAhead).lines, lines);
  }
}

// UTF-16 text is decoded in pieces of 64 Ki units that end after a line
// break: a CR LF pair across the end of a piece is one line end, in either
// byte order; so at every place in pieces of a few units.
TEST(TextFileTest, Utf16CrLfAcrossAPieceIsOneLineEnd) {
  auto utf16 = [](const std::u16string& text, bool big_endian) {
    std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t c : text) {
      const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
      bytes += big_endian ? std::string{hi, lo} : std::string{lo, hi};
    }
    return bytes;
  };
  for (const bool big_endian : {false, true}) {
    SCOPED_TRACE(big_endian ? "big-endian" : "little-endian");
    const std::u16string a(65535, u'a');
    for (Way way : kWays) {
      const ReadResult r = ReadBytes(utf16(a + u"\r\nb", big_endian), nullptr, way);
      ASSERT_EQ(r.lines.size(), 2u);
      EXPECT_TRUE(r.lines[0] == a);
      EXPECT_EQ(r.lines[1], u"b");
    }
    RecordingPlatform fake;
    fake.files[kPath] = utf16(u"ab\r\ncd\r\n\r\ne\r\n", big_endian);
    for (std::size_t units = 1; units <= 8; ++units) {
      ReadTuning tuning;
      tuning.utf16_piece_units = units;
      tuning.piece_bytes = units;
      Lines lines;
      const std::unique_ptr<FileReader> file = fake.OpenForReading(kPath);
      ASSERT_TRUE(ReadLinesOfFile(
          fake, *file, tuning, nullptr, [](std::string_view) { ADD_FAILURE() << "bytes"; },
          [&](std::u16string_view line) { lines.emplace_back(line); }));
      EXPECT_EQ(lines, (Lines{u"ab", u"cd", u"", u"e"})) << units << " units";
    }
  }
}

// The file is read 256 KiB at a time: a CR LF pair may meet the end of a
// piece in either place, a line may be longer than a piece, and a NUL in a
// later piece still ends the text.
TEST(TextFileTest, PieceEdgesKeepLinesWhole) {
  constexpr std::size_t kPiece = 256 * 1024;
  for (std::size_t length = kPiece - 3; length <= kPiece + 1; ++length) {
    for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
      for (Way way : kWays) {
        SCOPED_TRACE(std::to_string(length) + (mark.empty() ? " ANSI" : " UTF-8") +
                     (way == Way::kAhead ? " ahead" : ""));
        const std::string first(length - mark.size(), 'a');
        ReadResult r = ReadBytes(mark + first + "\r\nb\r\n" + std::string(3 * kPiece, 'c') + "\rd" +
                                     std::string(1, '\0') + "e\r\n",
                                 nullptr, way);
        ASSERT_EQ(r.lines.size(), 4u);
        EXPECT_EQ(r.lines[0].size(), first.size());
        EXPECT_EQ(r.lines[1], u"b");
        EXPECT_EQ(r.lines[2], std::u16string(3 * kPiece, u'c'));
        EXPECT_EQ(r.lines[3], u"d");
      }
    }
  }
}

// Lines of ASCII bytes are handed over as they are, other lines decoded; in
// UTF-16 every line is decoded.
TEST(TextFileTest, AsciiLinesComeAsBytes) {
  RecordingPlatform fake;
  fake.files[kPath] =
      "\xEF\xBB\xBF"
      "a b\r\n\xE3\x81\x82\r\n\r\nc";
  fake.files[u"wide.txt"] = std::string(
      "\xFF\xFE"
      "a\0\n\0",
      6);
  std::vector<std::string> seen;
  auto ascii = [&](std::string_view line) { seen.push_back("bytes:" + std::string(line)); };
  auto text = [&](std::u16string_view line) { seen.push_back("text:" + ToUtf8(line)); };
  ASSERT_TRUE(ReadTextFileLines(fake, kPath, nullptr, ascii, text));
  ASSERT_TRUE(ReadTextFileLines(fake, u"wide.txt", nullptr, ascii, text));
  EXPECT_EQ(seen,
            (std::vector<std::string>{"bytes:a b", "text:\u3042", "bytes:", "bytes:c", "text:a"}));
}

// Read ahead, the lines a reader takes as numbers come to on_numbers and the
// others to their handlers, all in the file's order, over many pieces (more
// than are ever in flight).
bool TakeHashLines(std::string_view line, FourNumbers& numbers) {
  if (!line.starts_with('#')) return false;
  numbers = {std::stod(std::string(line.substr(1))), 0, 0, 0};
  return true;
}

TEST(TextFileTest, LinesReadAheadComeInOrder) {
  RecordingPlatform fake;
  std::string bytes = "\xEF\xBB\xBF";
  std::vector<std::string> want;
  for (int i = 0; bytes.size() < 3 * 1024 * 1024; ++i) {
    const std::string n = std::to_string(i);
    switch (i % 4) {
      case 0:
        bytes += "#" + n + "\r\n";
        want.push_back("taken:" + n);
        break;
      case 1:
        bytes += "line " + n + std::string(static_cast<std::size_t>(i % 50), ' ') + "\n";
        want.push_back("bytes:line " + n + std::string(static_cast<std::size_t>(i % 50), ' '));
        break;
      case 2:
        bytes += "\xE3\x81\x82 " + n + "\r";
        want.push_back("text:\u3042 " + n);
        break;
      default:
        bytes += "\r\n";
        want.push_back("bytes:");
    }
  }
  fake.files[kPath] = bytes;
  std::vector<std::string> seen;
  TextEncoding encoding = TextEncoding::kAnsi;
  ASSERT_TRUE(ReadTextFileLinesAhead(
      fake, kPath, &encoding, TakeHashLines,
      [&](const FourNumbers& v) { seen.push_back("taken:" + std::to_string(std::lround(v[0]))); },
      [&](std::string_view line) { seen.push_back("bytes:" + std::string(line)); },
      [&](std::u16string_view line) { seen.push_back("text:" + ToUtf8(line)); }));
  EXPECT_EQ(encoding, TextEncoding::kUtf8Bom);
  EXPECT_EQ(seen, want);
}

// A handler that throws stops the reading ahead; the exception comes out of
// the call, and the second thread is gone by then.
TEST(TextFileTest, AnExceptionFromAHandlerStopsTheReadingAhead) {
  RecordingPlatform fake;
  std::string bytes;
  for (int i = 0; i < 200000; ++i) bytes += "line " + std::to_string(i) + "\r\n";
  fake.files[kPath] = bytes;
  int lines = 0;
  auto count = [&](std::string_view) {
    if (++lines == 1000) throw std::runtime_error("enough");
  };
  EXPECT_THROW(ReadTextFileLinesAhead(
                   fake, kPath, nullptr, TakeNoLine, [](const FourNumbers&) {}, count,
                   [](std::u16string_view) {}),
               std::runtime_error);
  EXPECT_EQ(lines, 1000);
}

// A file that fails part-way is not read: false, though lines before the
// failure were seen.
TEST(TextFileTest, AFailingReadIsNoRead) {
  for (Way way : kWays) {
    RecordingPlatform fake;
    FailingPlatform failing(fake);
    fake.files[kPath] = "a\r\nb\r\nc\r\n";
    failing.FailReadsPartWay(4);
    ReadResult r = Read(failing, kPath, way);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(failing.partial_reads, 1);
  }
}

TEST(TextFileTest, WritesUtf8WithMarkAndCrLf) {
  RecordingPlatform fake;
  const Lines lines = {u"120", u"", u"\u3042\xDC00"};
  EXPECT_TRUE(WriteTextFileLines(fake, kPath, lines));
  EXPECT_EQ(fake.files[kPath],
            "\xEF\xBB\xBF"
            "120\r\n\r\n\xE3\x81\x82\xEF\xBF\xBD\r\n");
  EXPECT_TRUE(WriteTextFileLines(fake, kPath, Lines{}));
  EXPECT_EQ(fake.files[kPath], "\xEF\xBB\xBF");
}

}  // namespace
}  // namespace jwkeys
