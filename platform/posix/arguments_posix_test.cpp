// Program arguments on POSIX: argv is UTF-8, the program's own name is left out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system_platform.h"

namespace jwkeys {
namespace {

TEST(ProgramArguments, ArgvAsUtf8AfterTheProgramName) {
  char program[] = "frame_transform";
  char folder[] = "\xE5\x9B\xB3\xE9\x9D\xA2/JWC_TEMP.TXT";  // 図面/JWC_TEMP.TXT
  char empty[] = "";
  char broken[] = "a\xFF";  // not UTF-8
  char* argv[] = {program, folder, empty, broken, nullptr};
  EXPECT_EQ(ProgramArguments(4, argv),
            (std::vector<std::u16string>{u"\u56F3\u9762/JWC_TEMP.TXT", u"", u"a\uFFFD"}));
  EXPECT_TRUE(ProgramArguments(1, argv).empty());
}

}  // namespace
}  // namespace jwkeys
