#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "myfunc/myfunc.h"
#include "platform/system_platform.h"
#include "tools/jwc/commands.h"

namespace jwkeys {
namespace {

const std::filesystem::path kRoot = std::filesystem::path(JWKEYS_TESTDATA_DIR) / ".." / "..";

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The guides' examples of BATs for jwc check: each block marked
// "<!-- fixture: bats/NAME -->" is that fixture, and each block marked
// "<!-- check: bats/NAME -->" is what "jwc check" prints for it.
TEST(JwcCheckTest, TheGuidesExamples) {
  auto system = MakeSystemPlatform();
  const std::regex marked("<!-- (fixture|check): (bats/[^ ]+) -->\n```(bat|console)\n([^`]*)```");
  for (const char* guide : {"docs/jwc.md", "docs/jwc.ja.md"}) {
    const std::string text = Read(kRoot / guide);
    int fixtures = 0, checks = 0;
    for (std::sregex_iterator m(text.begin(), text.end(), marked), end; m != end; ++m) {
      const std::string kind = (*m)[1], name = (*m)[2], block = (*m)[4];
      const std::filesystem::path path = std::filesystem::path(JWKEYS_TESTDATA_DIR) / name;
      if (kind == "fixture") {
        ++fixtures;
        std::string bat = ToUtf8(system->DecodeAnsi(Read(path)));
        std::erase(bat, '\r');
        EXPECT_EQ(block, bat) << guide << ": " << name;
        continue;
      }
      ++checks;
      // "> jwc check --lang en menu.bat", then what it prints.
      const std::size_t first = block.find('\n');
      std::istringstream command(block.substr(0, first));
      std::vector<std::u16string> args;
      for (std::string word; command >> word;) args.push_back(FromUtf8(word));
      ASSERT_GE(args.size(), 4u) << block;
      args.erase(args.begin(), args.begin() + 2);  // "> jwc"
      args.back() = path.u16string();
      StringStreams io;
      RunJwc(args, *system, io);
      std::string out = io.out;
      const std::string dir = path.parent_path().string() + "/";
      for (std::size_t at; (at = out.find(dir)) != std::string::npos;) out.erase(at, dir.size());
      EXPECT_EQ(out, block.substr(first + 1)) << guide << ": " << name;
    }
    EXPECT_GE(fixtures, 2) << guide;
    EXPECT_GE(checks, 2) << guide;
  }
}

// A BAT kept in UTF-8 is a warning, unless the project says it converts
// its BATs to Shift_JIS before it ships them.
TEST(JwcCheckTest, ConvertsToSjisSilencesTheUtf8Warning) {
  auto system = MakeSystemPlatform();
  const std::u16string bat =
      (std::filesystem::path(JWKEYS_TESTDATA_DIR) / "bats" / "check_options.bat").u16string();
  StringStreams plain;
  EXPECT_EQ(RunJwc({u"check", u"--lang", u"en", bat}, *system, plain), 0);
  EXPECT_NE(plain.out.find(":1: warning: the BAT is in UTF-8"), std::string::npos) << plain.out;
  StringStreams converted;
  EXPECT_EQ(RunJwc({u"check", u"--lang", u"en", u"--werror", u"--converts-to-sjis", bat}, *system,
                   converted),
            0);
  EXPECT_NE(converted.out.find("no findings"), std::string::npos) << converted.out;
}

}  // namespace
}  // namespace jwkeys
