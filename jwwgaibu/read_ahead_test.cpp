// Reading the exchange file in pieces, with helper threads and without:
// pieces of a few bytes make a small file take every path a large one takes.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "jwwgaibu/exchange_test_util.h"
#include "jwwgaibu/helper_thread.h"
#include "jwwgaibu/jwwgaibu.h"
#include "jwwgaibu/test_access.h"
#include "myfunc/myfunc.h"
#include "platform/fake/recording_platform.h"
#include "platform/system_platform.h"
#include "tools/jwc/dump.h"

namespace jwkeys {
namespace {

using std::string_literals::operator""s;

std::atomic<int> g_refused{0};

// A system that has no thread to give.
bool RefuseThread(std::thread*, std::function<void()>) {
  ++g_refused;
  return false;
}

ReadTuning Tiny(ThreadStarter start = StartThread) {
  ReadTuning t;
  t.piece_bytes = 24;
  t.utf16_piece_units = 8;
  t.thread_bytes = 0;  // threads from the first byte on
  t.start_thread = start;
  return t;
}

struct Model {
  bool read = false;
  std::string dump;  // every public field
  std::array<std::size_t, 4> room{};
};

Model ReadModel(Platform& platform, const ReadTuning* tuning) {
  TJGdata d(platform);
  TJGdataAccess::SetReadTuning(d, tuning);
  Model m;
  m.read = d.OpenTempFile(u"a.txt");
  m.dump = FormatJson(DrawingToJson(d));
  m.room = {d.EntLine.capacity(), d.EntText.capacity(), d.EntDim.capacity(), d.EntNo.capacity()};
  return m;
}

// A drawing with every kind of line the pieces may cut: polylines, a
// dimension, texts beyond ASCII, settings; repeated so that its lines of
// four numbers need more than one block of room.
std::u16string Drawing() {
  std::u16string text = u"file=C:\\jw\\a b.jww\r\nlc3\r\n";
  for (int i = 0; i < 60; ++i) {
    const std::u16string n = FromUtf8(std::to_string(i));
    text += u"pl\r\n0 0 " + n + u" 0\n" + n + u" 0 10 10\r#\r\n";
    text += u"msg\r\n0 0 100 " + n + u"\r\ncs 50 5 1 0 \"" + n + u"\r\n";
    text += u"ch 1 2 3 4 \"\u3042\u3044 " + n + u"\r\nci 1 2 " + n + u"\r\n";
    for (int k = 0; k < 40; ++k) text += n + u" 1.5 -2 " + FromUtf8(std::to_string(k)) + u"\r\n";
  }
  return text;
}

// The drawing in each encoding a file may have.
std::string Encoded(const std::u16string& text, TextEncoding encoding, Platform& system) {
  switch (encoding) {
    case TextEncoding::kUtf8Bom:
      return "\xEF\xBB\xBF" + ToUtf8(text);
    case TextEncoding::kAnsi:
      return system.EncodeAnsi(text);
    default: {
      std::string bytes = "\xFF\xFE";
      for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
      }
      return bytes;
    }
  }
}

// When a thread cannot be started, the calling thread does its work: the
// model, and the room the first look took, are those of reading with
// threads and of reading a small file on the calling thread alone.
TEST(ReadAheadTest, AThreadThatCannotStartLeavesTheSameModel) {
  if (!AnsiIsShiftJis()) GTEST_SKIP() << "ANSI code page is not 932 here";
  auto system = MakeSystemPlatform();
  for (TextEncoding encoding :
       {TextEncoding::kUtf8Bom, TextEncoding::kAnsi, TextEncoding::kUtf16LE}) {
    SCOPED_TRACE(static_cast<int>(encoding));
    RecordingPlatform fake(system.get());
    fake.files[u"a.txt"] = Encoded(Drawing(), encoding, *system);
    const Model alone = ReadModel(fake, nullptr);  // under 1 MiB: no thread
    ASSERT_TRUE(alone.read);
    ASSERT_NE(alone.dump.find("\u3042\u3044 59"), std::string::npos);
    const ReadTuning threads = Tiny();
    const ReadTuning refused = Tiny(RefuseThread);
    g_refused = 0;
    for (const ReadTuning* tuning : {&threads, &refused}) {
      const Model m = ReadModel(fake, tuning);
      EXPECT_TRUE(m.read);
      EXPECT_TRUE(m.dump == alone.dump) << "the models differ";
      EXPECT_EQ(m.room, alone.room);
    }
    // Refused once for the first look's helper and once for the reading
    // thread; a UTF-16 file is read on the calling thread alone.
    EXPECT_EQ(g_refused.load(), encoding == TextEncoding::kUtf16LE ? 0 : 2);
  }
}

// A NUL ends the text: nothing after it is stored, however many pieces
// follow, when the file is read ahead on a second thread; in pieces of a
// few bytes and in the library's own (a file over 1 MiB).
TEST(ReadAheadTest, AnEarlyNulEndsTheReadingAhead) {
  if (!AnsiIsShiftJis()) GTEST_SKIP() << "ANSI code page is not 932 here";
  auto system = MakeSystemPlatform();
  auto lines_after = [](std::size_t units) {
    std::u16string after;
    while (after.size() < units) after += u"1 2 3 4\r\nch 1 1 1 0 \"\u3044\r\n5 6\r\n";
    return after;
  };
  const ReadTuning tiny = Tiny();
  struct Case {
    const ReadTuning* tuning;
    std::u16string nul_line;
    std::u16string after;
  };
  const Case cases[] = {
      {&tiny, std::u16string(1, u'\0'), lines_after(2000)},
      {&tiny, u"7 8\0 9 10"s, lines_after(2000)},
      {nullptr, std::u16string(1, u'\0'), lines_after(1'500'000)},
  };
  for (const bool utf8 : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(utf8 ? "UTF-8" : "Shift_JIS") +
                   (c.nul_line.size() == 1 ? ", a NUL line" : ", a NUL in a line") + ", " +
                   (c.tuning != nullptr ? "tiny pieces" : "a file over 1 MiB"));
      const std::u16string text = u"ch 0 0 1 0 \"\u3042\r\n1 2 3 4\r\n" + c.nul_line + c.after;
      RecordingPlatform fake(system.get());
      fake.files[u"a.txt"] =
          Encoded(text, utf8 ? TextEncoding::kUtf8Bom : TextEncoding::kAnsi, *system);
      TJGdata d(fake);
      TJGdataAccess::SetReadTuning(d, c.tuning);
      ASSERT_TRUE(d.OpenTempFile(u"a.txt"));
      ASSERT_EQ(d.EntTextN, 1);
      EXPECT_EQ(d.EntText[0].st, u"\u3042");
      EXPECT_EQ(d.EntLineN, 1);
      EXPECT_EQ(d.EntN, 2);
    }
  }
}

}  // namespace
}  // namespace jwkeys
