// The whole run with files failing under it: files that cannot be written
// or read, a partial file that cannot be deleted, a case mapping that fails
// while a modifier is held. (The clipboard, the window and the report line
// under faults are cases of RunOutcomeTest in run_test.cpp.)
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/run.h"
#include "app/run_fixture.h"
#include "myfunc/myfunc.h"

namespace jwkeys {
namespace {

using FaultInjectionTest = RunFixture;

struct WriteCase {
  friend void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  const char16_t* path;
  WriteFault fault;
};

class FailingWriteTest : public RunFixture, public ::testing::WithParamInterface<WriteCase> {};

// Whether creating the file fails or writing fails half-way, no file is left
// at the path (not even the old exchange file) and the rest of the run goes on.
TEST_P(FailingWriteTest, LeavesNoFileAndTheRunGoesOn) {
  const std::u16string path = GetParam().path;
  failing_.FailWrites(GetParam().fault, path);
  Run(u"a 0 1");
  EXPECT_EQ(failing_.failed_writes, 1);
  EXPECT_FALSE(fake_.FileExists(path));
  EXPECT_EQ(KeyEventText(fake_.keys_sent), "d65 u65 u65");
  if (path != kExchange) {
    EXPECT_EQ(fake_.files[kExchange], kSentUtf8);
  }
  if (path != kDat) {
    EXPECT_EQ(fake_.files[kDat], kDatAt50);
  }
  EXPECT_EQ(form_.log.back(), "close");
}

INSTANTIATE_TEST_SUITE_P(
    Files, FailingWriteTest,
    ::testing::Values(
        WriteCase{"ExchangeAtCreation", u"C:\\tools\\JWC_TEMP.TXT", WriteFault::kAtCreation},
        WriteCase{"ExchangeMidWrite", u"C:\\tools\\JWC_TEMP.TXT", WriteFault::kMidWrite},
        WriteCase{"DatAtCreation", u"C:\\tools\\jwkeys.dat", WriteFault::kAtCreation},
        WriteCase{"DatMidWrite", u"C:\\tools\\jwkeys.dat", WriteFault::kMidWrite}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FaultInjectionTest, APartialFileThatCannotBeDeletedStaysAndTheRunEnds) {
  failing_.FailWrites(WriteFault::kMidWrite, kExchange, FailingPlatform::kForGood, 4);
  failing_.FailRemoves(kExchange);
  Run(u"a 0 1");
  EXPECT_EQ(fake_.files[kExchange], kSentUtf8.substr(0, 4));
  EXPECT_EQ(fake_.files[kDat], kDatAt50);
  EXPECT_EQ(form_.log.back(), "close");
}

TEST_F(FaultInjectionTest, UnreadableFilesCountAsAbsent) {
  fake_.files[kDat] = kBom + "300\r\n400\r\n";
  failing_.FailReads();
  Run(u"a 0 1");
  // No drawing name: the search looks for an untitled drawing and finds none;
  // the report goes into the ANSI code page, as for a new exchange file.
  EXPECT_TRUE(fake_.keys_sent.empty());
  EXPECT_EQ(fake_.files[kExchange],
            system_->EncodeAnsi(u"h#メッセージ送信出来ませんでした") + "\r\n");
  EXPECT_EQ(form_.left, 50);
  EXPECT_EQ(form_.top, 50);
  EXPECT_EQ(form_.log.back(), "close");
}

TEST_F(FaultInjectionTest, CaseMappingFailingInAModifierGroupSendsNothing) {
  // Once the window is found, the first upper-casing ("^") works, the next
  // fails.
  fake_.after_enumeration = [&] { failing_.FailUpperCase(1); };
  Run(u"^a 0 1");
  EXPECT_EQ(KeyEventText(fake_.keys_sent), "");
  EXPECT_EQ(fake_.files[kExchange], kNotSentUtf8);
  EXPECT_EQ(form_.log.back(), "close");
}

}  // namespace
}  // namespace jwkeys
