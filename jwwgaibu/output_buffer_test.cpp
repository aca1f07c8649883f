#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "jwwgaibu/exchange_test_util.h"
#include "jwwgaibu/jwwgaibu.h"
#include "jwwgaibu/output_test_util.h"
#include "jwwgaibu/test_access.h"
#include "myfunc/myfunc.h"
#include "platform/fake/failing_platform.h"
#include "platform/fake/recording_platform.h"
#include "platform/system_platform.h"

namespace jwkeys {
namespace {

using A = TJGdataAccess;
using Lines = std::vector<std::u16string>;

TEST(OutputBufferTest, BufferGrowsInBlocksAndStopEmptiesIt) {
  RecordingPlatform fake;
  TJGdata d(fake);
  d.SendMem(u"");
  EXPECT_EQ(d.t_Mem.size(), 1000u);
  for (int i = 1; i < 1000; ++i) d.SendMem(u"x");
  EXPECT_EQ(d.t_Mem.size(), 1000u);
  d.SendMem(u"  line with \"quote\" ");
  EXPECT_EQ(d.t_Mem.size(), 2000u);
  EXPECT_EQ(d.t_Mem[1000], u"  line with \"quote\" ");
  EXPECT_TRUE(d.t_Mem[1001].empty());
  d.StopJwwGaibu();
  EXPECT_EQ(d.t_MemN, 0);
  EXPECT_EQ(d.t_Mem.capacity(), 0u);
  d.SendMem(u"a");
  EXPECT_EQ(d.t_Mem.size(), 1000u);
}

// Room taken before a large output: the lines stored stay, the storage
// does not move while it is filled that far, and the platform is told of
// the new block once (a smaller request later changes nothing).
TEST(OutputBufferTest, ReservedOutputRoomHoldsTheLinesInPlace) {
  struct AdvisedPlatform : RecordingPlatform {
    std::vector<std::pair<void*, std::size_t>> blocks;
    void PrepareLargeBlock(void* block, std::size_t bytes) override {
      blocks.emplace_back(block, bytes);
    }
  } fake;
  TJGdata d(fake);
  d.SendMem(u"keep");
  d.ReserveOutput(std::size_t{1} << 20);
  char* const storage = d.t_Mem.ReserveStorage(0);
  ASSERT_EQ(fake.blocks.size(), 1u);
  EXPECT_EQ(fake.blocks[0].first, storage);
  EXPECT_EQ(fake.blocks[0].second, d.t_Mem.capacity());
  EXPECT_GE(d.t_Mem.capacity(), std::size_t{1} << 20);
  const std::u16string line(1000, u'x');
  for (int i = 0; i < 1000; ++i) d.SendMem(line);
  EXPECT_EQ(d.t_Mem.ReserveStorage(0), storage);
  d.ReserveOutput(4096);
  EXPECT_EQ(fake.blocks.size(), 1u);
  EXPECT_EQ(d.t_MemN, 1001);
  EXPECT_EQ(d.t_Mem[0], u"keep");
  EXPECT_EQ(d.t_Mem[1000], line);
}

// The locale's decimal symbol is for numbers shown to people; every number
// of the file keeps ".", which is all its reader and Jw_cad read.
TEST(OutputBufferTest, CommaDecimalSymbolNeverReachesTheFile) {
  RecordingPlatform fake;
  fake.decimal_symbol = u',';
  LoadDecimalSymbol(fake);
  TJGdata d(fake);
  d.S_Init();
  d.AreaX2 = 420.5;
  d.S_Area();
  d.S_Mjs(0, 2.5, 2.5, 0.5, 2, 0);
  d.S_Line(0.5, 0, 1, 1.25);
  d.S_Dim(0, 0, 1.5, 0, 0, 1, 1, 0, u"");  // writes its own length
  EXPECT_EQ(FloatToText(2.5), u"2,5");
  SetDecimalSymbol(u'.');
  EXPECT_EQ(BufferLines<std::u16string>(d),
            (Lines{u"hn 0 0 420.5 0", u"cn0 2.5 2.5 0.5 2", u"0.5 0 1 1.25", u"msg", u"0 0 1.5 0",
                   u"cs 0 1 1 0 \"1.5"}));
}

TEST(SendMemTest, LineBreaksAndNulBecomeOneBlankEach) {
  struct Case {
    std::u16string in, stored;
  };
  const Case cases[] = {
      {u"a\r\nb", u"a b"},
      {u"a\rb", u"a b"},
      {u"a\nb", u"a b"},
      {std::u16string(u"a\0b", 3), u"a b"},
      {u"\n\r", u"  "},    // LF then CR is two breaks
      {u"\r\r\n", u"  "},  // a lone CR, then a pair
      {u"x\r\n", u"x "},   // at the end too
      {std::u16string(u"\0\r\n\0", 4), u"   "},
      {u"no break", u"no break"},
  };
  RecordingPlatform fake;
  TJGdata d(fake);
  for (const Case& c : cases) d.SendMem(c.in);
  ASSERT_EQ(d.t_MemN, static_cast<Integer>(std::size(cases)));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(d.t_Mem[i], cases[i].stored) << i;
  }
}

const std::u16string kFile = u"C:\\jw\\JWC_TEMP.TXT";

// A transformation passes on what it was given: a text, a font, a layer name
// and a comment that hold line breaks and a NUL must not become commands of
// their own ("hd" deletes the selection) nor cut the file short.
TEST(SaveTempFileTest, TextsWithLineBreaksStayOneCommandEach) {
  RecordingPlatform fake;
  TJGdata d(fake);
  d.MojiCode = true;
  d.S_Init();
  d.S_Comment(u"done\r\nhd");
  d.S_LGrp(1);
  d.S_Lay(2);
  d.SendMem(u"lynwalls\nhd");
  d.S_Font(u"<F\rhd>");
  d.S_Text(0, 1, 2, 1, 0, u"a\r\nhd" + std::u16string(1, u'\0') + u"b");
  d.S_Line(0, 0, 1, 1);
  ASSERT_TRUE(d.SaveTempFile(kFile));
  EXPECT_EQ(fake.files[kFile],
            "\xEF\xBB\xBF"
            "h#done hd\r\n"
            "lg1\r\nly2\r\n"
            "lynwalls hd\r\n"
            "cn\"$<F hd>\r\n"
            "ch 1 2 1 0 \"a hd b\r\n"
            "0 0 1 1\r\n");

  TJGdata back(fake);
  ASSERT_TRUE(back.OpenTempFile(kFile));
  ASSERT_EQ(back.EntTextN, 1);
  EXPECT_EQ(back.EntText[0].st, u"a hd b");
  EXPECT_EQ(back.EntText[0].fo, u"<F hd>");
  EXPECT_EQ(back.LayName[16 * 1 + 2], u"walls hd");
  EXPECT_EQ(back.EntLineN, 1);  // the line after the text survived the NUL
  EXPECT_EQ(back.EntN, 2);
}

TEST(SaveTempFileTest, EmptyBufferWritesHq) {
  RecordingPlatform fake;
  TJGdata d(fake);
  EXPECT_TRUE(d.SaveTempFile(kFile));
  EXPECT_EQ(fake.files[kFile], "hq\r\n");
  d.MojiCode = true;
  d.SendMem(u"lc1");
  d.StopJwwGaibu();
  EXPECT_TRUE(d.SaveTempFile(kFile));
  EXPECT_EQ(fake.files[kFile], "\xEF\xBB\xBFhq\r\n");
}

TEST(SaveTempFileTest, Utf8LinesAreWrittenUnchangedAndTwice) {
  RecordingPlatform fake;
  TJGdata d(fake);
  d.MojiCode = true;
  fake.files[kFile] = "old content that is longer than the new one";
  d.SendMem(u"ch 0 0 1 0 \"text\"");
  d.SendMem(u"h#レイヤ \U0001F600 \xD800x");
  d.SendMem(u"");
  const std::string expected =
      "\xEF\xBB\xBF"
      "ch 0 0 1 0 \"text\"\r\n"
      "h#\xE3\x83\xAC\xE3\x82\xA4\xE3\x83\xA4 \xF0\x9F\x98\x80 \xEF\xBF\xBDx\r\n"
      "\r\n";
  EXPECT_TRUE(d.SaveTempFile(kFile));
  EXPECT_EQ(fake.files[kFile], expected);
  EXPECT_EQ(d.t_MemN, 3);
  fake.files.clear();
  EXPECT_TRUE(d.SaveTempFile(kFile));
  EXPECT_EQ(fake.files[kFile], expected);
  EXPECT_EQ(d.t_Mem[1], u"h#レイヤ \U0001F600 \xD800x");  // the buffer keeps what was sent
}

// Only what lies beyond ASCII goes through the code page, run by run; the
// file must be what encoding all its lines at once gives.
TEST(SaveTempFileTest, AnsiFileIsAllLinesInTheCodePage) {
  auto system = MakeSystemPlatform();
  RecordingPlatform fake(system.get());
  TJGdata d(fake);
  std::u16string all;
  for (int i = 0; i < 20000; ++i) {
    std::u16string line = u"ch 0 0 1 0 \"" + IntToText(i);
    if (i % 3 == 0) line += u"壁ｶﾅ x";
    if (i % 7 == 0) line += u"\U0001F600\xD800\u00E9";
    d.SendMem(line);
    all += line + u"\r\n";
  }
  EXPECT_TRUE(d.SaveTempFile(kFile));
  EXPECT_EQ(fake.files[kFile], system->EncodeAnsi(all));
}

// After reading, the buffer writes into the memory of the file read; lines
// beyond that room must move on intact.
TEST(SaveTempFileTest, LinesAfterReadingOutgrowTheFilesMemory) {
  RecordingPlatform fake;
  fake.files[kFile] = "\xEF\xBB\xBFhq\r\nlg1\r\n";
  TJGdata d(fake);
  ASSERT_TRUE(d.OpenTempFile(kFile));
  std::string expected = "\xEF\xBB\xBF";
  for (int i = 0; i < 3000; ++i) {
    d.SendMem(u"line " + IntToText(i));
    expected += "line " + std::to_string(i) + "\r\n";
  }
  EXPECT_TRUE(d.SaveTempFile(kFile));
  EXPECT_EQ(fake.files[kFile], expected);
  EXPECT_EQ(d.t_Mem[2999], u"line 2999");
}

// t_MemN is public: a program may lower it to drop lines or raise it within
// the array. The file holds entries 0 to t_MemN - 1, unset ones empty.
TEST(SaveTempFileTest, CountSetByHandDecidesTheLines) {
  RecordingPlatform fake;
  TJGdata d(fake);
  d.SendMem(u"a");
  d.SendMem(u"b");
  d.SendMem(u"c");
  d.t_MemN = 1;
  d.SendMem(u"B");
  EXPECT_EQ(d.t_Mem[1], u"B");
  EXPECT_TRUE(d.SaveTempFile(kFile));
  EXPECT_EQ(fake.files[kFile], "a\r\nB\r\n");
  d.t_MemN = 4;
  EXPECT_TRUE(d.SaveTempFile(kFile));
  EXPECT_EQ(fake.files[kFile], "a\r\nB\r\n\r\n\r\n");
  d.SendMem(u"e");
  EXPECT_EQ(BufferLines<std::u16string>(d), (Lines{u"a", u"B", u"", u"", u"e"}));
  d.t_MemN = -3;
  d.SendMem(u"z");
  EXPECT_EQ(BufferLines<std::u16string>(d), (Lines{u"z"}));
}

TEST(SaveTempFileTest, AnsiFileIsShiftJis) {
  if (!AnsiIsShiftJis()) GTEST_SKIP() << "ANSI code page is not 932 here";
  auto system = MakeSystemPlatform();
  RecordingPlatform fake(system.get());
  TJGdata d(fake);
  d.S_Comment(u"送信");
  d.SendMem(u"lg1");
  EXPECT_TRUE(d.SaveTempFile(kFile));
  EXPECT_EQ(fake.files[kFile], "h#\x91\x97\x90\x4D\r\nlg1\r\n");
}

TEST(SaveTempFileTest, FailedWriteLeavesNoFile) {
  for (WriteFault fault : {WriteFault::kAtCreation, WriteFault::kMidWrite}) {
    RecordingPlatform fake;
    fake.files[kFile] = "hq\r\n";
    FailingPlatform failing(fake);
    failing.FailWrites(fault, kFile, FailingPlatform::kForGood, 10);
    TJGdata d(failing);
    for (int i = 0; i < 100; ++i) d.SendMem(u"0 0 100 100");
    EXPECT_FALSE(d.SaveTempFile(kFile));
    EXPECT_EQ(failing.failed_writes, 1);
    EXPECT_EQ(fake.files.count(kFile), 0u);
    EXPECT_EQ(d.t_MemN, 100);
  }
  RecordingPlatform fake;
  TJGdata d(fake);
  EXPECT_FALSE(d.SaveTempFile(u""));  // cannot be created; nothing to delete
  EXPECT_TRUE(fake.files.empty());
}

}  // namespace
}  // namespace jwkeys
