// jwc resave on real files, with writes that fail part-way: an OUT that
// exists must come through a failed resave unchanged, with no temporary file
// left beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "myfunc/myfunc.h"
#include "platform/fake/failing_platform.h"
#include "platform/fake/temp_folder.h"
#include "platform/system_platform.h"
#include "tools/jwc/commands.h"
#include "tools/jwc/jwc_test_util.h"

namespace jwkeys {
namespace {

namespace fs = std::filesystem;

void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

class JwcResaveTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteBytes(dir_ / "in.txt", "hq\r\nlc1\r\n0 0 10 0\r\n"); }

  TempFolder dir_;
  std::unique_ptr<Platform> system_ = MakeSystemPlatform();
};

TEST_F(JwcResaveTest, FailedWriteLeavesAnExistingOutputAsItWas) {
  struct Case {
    const char* name;
    // Arms the platform and puts something at OUT; returns OUT's bytes, or
    // "" when OUT is a folder.
    std::function<std::string(FailingPlatform&, const fs::path& out)> prepare;
  };
  const std::string old_content = "h#the previous result\r\n";
  const Case cases[] = {
      {"the temporary file fails half-way",
       [&](FailingPlatform& p, const fs::path& out) {
         p.FailWrites(WriteFault::kMidWrite, {}, FailingPlatform::kForGood, 5);
         WriteBytes(out, old_content);
         return old_content;
       }},
      {"the temporary file cannot be created",
       [&](FailingPlatform& p, const fs::path& out) {
         p.FailWrites(WriteFault::kAtCreation);
         WriteBytes(out, old_content);
         return old_content;
       }},
      {"the temporary file cannot replace OUT",
       [&](FailingPlatform& p, const fs::path& out) {
         p.FailRenames(out.u16string());
         WriteBytes(out, old_content);
         return old_content;
       }},
      {"OUT is a folder with a file in it",
       [&](FailingPlatform&, const fs::path& out) {
         fs::create_directory(out);
         WriteBytes(out / "keep.txt", old_content);
         return std::string();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path out = dir_ / "out.txt";
    fs::remove_all(out);
    FailingPlatform failing(*system_);
    const std::string before = c.prepare(failing, out);
    StringStreams io;
    const int rc = RunJwc(
        {u"--lang", u"en", u"resave", (dir_ / "in.txt").u16string(), out.u16string()}, failing, io);
    EXPECT_EQ(rc, kExitIo);
    EXPECT_EQ(io.err.rfind("jwc: cannot write \"" + ToUtf8(out.u16string()) + "\"", 0), 0u)
        << io.err;
    EXPECT_EQ(io.out, "");
    if (before.empty()) {
      EXPECT_TRUE(fs::is_directory(out));
      EXPECT_EQ(ReadBytes(out / "keep.txt"), old_content);
    } else {
      EXPECT_EQ(ReadBytes(out), before);
    }
    EXPECT_FALSE(fs::exists(dir_ / "out.txt.jwc-tmp"));
  }
}

// The same command without a fault replaces OUT, so the cases above fail
// for the fault and not for some other reason.
TEST_F(JwcResaveTest, ReplacesAnExistingOutput) {
  const fs::path out = dir_ / "out.txt";
  WriteBytes(out, "h#the previous result\r\n");
  StringStreams io;
  EXPECT_EQ(RunJwc({u"--lang", u"en", u"resave", (dir_ / "in.txt").u16string(), out.u16string()},
                   *system_, io),
            kExitOk)
      << io.err;
  EXPECT_EQ(ReadBytes(out), "lg0\r\nly0\r\nlc1\r\nlt1\r\n0 0 10 0\r\n");
  EXPECT_FALSE(fs::exists(dir_ / "out.txt.jwc-tmp"));
}

}  // namespace
}  // namespace jwkeys
