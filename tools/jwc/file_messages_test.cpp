#include "tools/jwc/file_messages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "encoding/utf.h"
#include "platform/fake/failing_platform.h"
#include "platform/fake/temp_folder.h"
#include "platform/system_platform.h"

namespace jwkeys {
namespace {

namespace fs = std::filesystem;

// One sentence per language for each reason a file cannot be read or
// written, the path always in double quotes.
TEST(JwcFileMessagesTest, EachReasonInBothLanguages) {
  TempFolder folder;
  const fs::path dir = folder.path();
  std::ofstream(dir / "there.txt") << "x";
  std::unique_ptr<Platform> system = MakeSystemPlatform();
  // A platform that cannot tell the system's reason: the general one shows.
  FailingPlatform silent(*system);
  const std::u16string there = (dir / "there.txt").u16string();
  const std::u16string gone = (dir / "gone.txt").u16string();
  const std::u16string folder_path = dir.u16string();
  const std::string q_there = "\"" + ToUtf8(there) + "\"";
  const std::string q_gone = "\"" + ToUtf8(gone) + "\"";
  const std::string q_folder = "\"" + ToUtf8(folder_path) + "\"";
  struct Case {
    Message said;
    std::string en;
    std::string ja;
  };
  const Case cases[] = {
      {CannotRead(silent, u""), "cannot read \"\": the file name is empty",
       "\"\" を読めません（ファイル名が空です）"},
      {CannotRead(silent, gone), "cannot read " + q_gone + ": no such file",
       q_gone + " を読めません（そのファイルはありません）"},
      {CannotRead(silent, folder_path), "cannot read " + q_folder + ": it is a folder, not a file",
       q_folder + " を読めません（ファイルではなくフォルダです）"},
      {CannotRead(silent, there), "cannot read " + q_there + ": the file cannot be opened or read",
       q_there + " を読めません（開けないか、読めません）"},
      {CannotWrite(silent, u""), "cannot write \"\": the file name is empty",
       "\"\" に書けません（ファイル名が空です）"},
      {CannotWrite(silent, folder_path),
       "cannot write " + q_folder + ": it is a folder, not a file",
       q_folder + " に書けません（ファイルではなくフォルダです）"},
      {CannotWrite(silent, gone),
       "cannot write " + q_gone + ": creating or writing the file failed",
       q_gone + " に書けません（ファイルを作れないか、書き込めません）"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.said.en, c.en);
    EXPECT_EQ(c.said.ja, c.ja);
  }
}

// The system's own words for a failed write stand as the reason, in either
// language.
TEST(JwcFileMessagesTest, TheSystemsReasonWhenItTellsOne) {
  TempFolder folder;
  std::unique_ptr<Platform> system = MakeSystemPlatform();
  const std::u16string nowhere = (folder.path() / "no" / "such" / "out.txt").u16string();
  ASSERT_FALSE(system->WriteWholeFile(nowhere, "x"));
  const std::string why = system->LastFileError();
  ASSERT_NE(why, "");
  const Message m = CannotWrite(*system, nowhere);
  const std::string q = "\"" + ToUtf8(nowhere) + "\"";
  EXPECT_EQ(m.en, "cannot write " + q + ": " + why);
  EXPECT_EQ(m.ja, q + " に書けません（" + why + "）");
}

}  // namespace
}  // namespace jwkeys
