// The real platform of this build: POSIX natively, Win32 under Wine. The
// same expectations hold for both. The code page is found out from the
// platform; JWKEYS_TEST_LOCALE says which user locale the test run was given
// ("native", "ja_JP" or "de_DE"), for the tests of a locale's settings.
#include "platform/system_platform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "encoding/utf.h"
#include "platform/fake/temp_folder.h"

namespace jwkeys {
namespace {

std::string TestLocale() {
  const char* v = std::getenv("JWKEYS_TEST_LOCALE");
  return v != nullptr ? v : "";
}

class SystemPlatformTest : public ::testing::Test {
 protected:
  // The code page is 932 on POSIX always, and on Windows with a Japanese
  // user: then two bytes read as 東.
  bool HasCodePage932() { return platform_->DecodeAnsi("\x93\x8C") == u"\u6771"; }

  std::unique_ptr<Platform> platform_ = MakeSystemPlatform();
};

// A run given a Japanese locale, or a native one, has code page 932, so that
// the code-page tests below run there rather than skip.
TEST_F(SystemPlatformTest, Cp932WhereTheLocaleHasIt) {
  if (TestLocale() != "native" && TestLocale() != "ja_JP") GTEST_SKIP() << "no such locale given";
  EXPECT_TRUE(HasCodePage932());
}

TEST_F(SystemPlatformTest, UpperCaseKeepsLengthAndCaselessCharacters) {
  struct Case {
    std::u16string in, out;
  };
  const Case cases[] = {
      {u"jw_win - abc.jww", u"JW_WIN - ABC.JWW"},
      {u"\uFF41\uFF5A", u"\uFF21\uFF3A"},                                      // full-width a, z
      {u"\u3042\u30A2\u6771\u4EAC\uFF71", u"\u3042\u30A2\u6771\u4EAC\uFF71"},  // kana, kanji
      {u"\u00E9\u00DF", u"\u00C9\u00DF"},  // sharp s has no one-unit capital here
      {std::u16string{0xD800, u'a', 0xDC00}, std::u16string{0xD800, u'A', 0xDC00}},
      {std::u16string(u"a\0b", 3), std::u16string(u"A\0B", 3)},
  };
  for (const Case& c : cases) {
    std::u16string got = platform_->UpperCase(c.in);
    EXPECT_EQ(got, c.out) << ToUtf8(c.in);
  }
  std::u16string big(1'000'000, u'x');
  EXPECT_EQ(platform_->UpperCase(big), std::u16string(1'000'000, u'X'));
}

TEST_F(SystemPlatformTest, Cp932DecodesByTheBadByteRule) {
  if (!HasCodePage932()) GTEST_SKIP() << "ANSI code page is not 932 here";
  struct Case {
    std::string bytes;
    std::u16string text;
  };
  const Case cases[] = {
      {"\x93\x8C\x8B\x9E", u"\u6771\u4EAC"},
      {"\xB1", u"\uFF71"},
      {"a\x82\xA0z", u"a\u3042z"},
      {"\x87\x40", u"\u2460"},  // NEC row 13
      {"\xFA\x40", u"\u2170"},  // IBM extension
      {"\xF0\x40", u"\uE000"},  // user-defined area
      {"\x85\x40", u"\uFFFD"},  // lead and trail without a character
      {"\x81", u"\uFFFD"},      // lead at the end
      {"\x81 ", u"\uFFFD "},    // lead without a trail: the next byte is read afresh
      {"\x81\x7F", u"\uFFFD\x7F"},
      {"\x81\xFD", u"\uFFFD\uF8F1"},
      {"\x81\x81\x40", u"\uFF1D@"},  // 0x81 is a trail byte too
      {"\x80\xA0\xFD\xFE\xFF", u"\u0080\uF8F0\uF8F1\uF8F2\uF8F3"},
      {std::string("\0\x7F", 2), std::u16string(u"\0\x7F", 2)},
  };
  std::string all_bytes;
  std::u16string all_text;
  for (const Case& c : cases) {
    EXPECT_EQ(platform_->DecodeAnsi(c.bytes), c.text) << c.bytes;
    all_bytes += c.bytes + "\n";  // never a trail byte
    all_text += c.text + u"\n";
  }
  // Valid and invalid pieces together decode as each on its own.
  EXPECT_EQ(platform_->DecodeAnsi(all_bytes), all_text);
  EXPECT_EQ(platform_->DecodeAnsi(""), u"");
}

TEST_F(SystemPlatformTest, Cp932Encodes) {
  if (!HasCodePage932()) GTEST_SKIP() << "ANSI code page is not 932 here";
  struct Case {
    std::u16string text;
    std::string bytes;
  };
  const Case cases[] = {
      {u"\u6771\u4EAC", "\x93\x8C\x8B\x9E"},
      {u"\uFF71", "\xB1"},
      {u"a\u3042z", "a\x82\xA0z"},
      {u"\u2170", "\xFA\x40"},
      {u"\u0080\uF8F0\uF8F1\uF8F2\uF8F3", "\x80\xA0\xFD\xFE\xFF"},
      {u"\u00A5\u2014", "??"},  // no best fit
      {u"\U0001F600", "?"},     // a pair is one character
      {std::u16string{0xD800, u'a', 0xDC00}, "?a?"},
      {u"\u00E9", "?"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform_->EncodeAnsi(c.text), c.bytes) << ToUtf8(c.text);
}

TEST_F(SystemPlatformTest, Cp932EveryCharacterSurvivesARoundTrip) {
  if (!HasCodePage932()) GTEST_SKIP() << "ANSI code page is not 932 here";
  std::string bytes;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (lead >= 0xA0 && lead < 0xE0) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      bytes.push_back(static_cast<char>(lead));
      bytes.push_back(static_cast<char>(trail));
    }
  }
  for (int b = 0x80; b <= 0xFF; ++b) {
    if (b == 0x80 || b == 0xA0 || (b >= 0xA1 && b <= 0xDF) || b >= 0xFD)
      bytes.push_back(static_cast<char>(b));
  }
  std::u16string text = platform_->DecodeAnsi(bytes);
  std::u16string mapped;
  for (char16_t c : text) {
    if (c != 0xFFFD) mapped.push_back(c);
  }
  EXPECT_GT(mapped.size(), 9000u);
  std::string encoded = platform_->EncodeAnsi(mapped);
  EXPECT_EQ(encoded.find('?'), std::string::npos);
  EXPECT_EQ(platform_->DecodeAnsi(encoded), mapped);
}

TEST_F(SystemPlatformTest, FilesInATemporaryFolder) {
  TempFolder dir;
  const std::u16string folder = dir.path().u16string();
  const std::u16string file = (dir / u"\u6771\u4EAC.txt").u16string();

  EXPECT_FALSE(platform_->FileExists(file));
  std::string bytes;
  EXPECT_FALSE(platform_->ReadWholeFile(file, &bytes));
  EXPECT_EQ(platform_->OpenForReading(file), nullptr);
  EXPECT_FALSE(platform_->RemoveFile(file));

  const std::string content("line\r\n\0\xFF", 8);
  ASSERT_TRUE(platform_->WriteWholeFile(file, content));
  EXPECT_TRUE(platform_->FileExists(file));
  ASSERT_TRUE(platform_->ReadWholeFile(file, &bytes));
  EXPECT_EQ(bytes, content);
  // Read in pieces: the same bytes, then the end, again and again.
  std::unique_ptr<FileReader> reader = platform_->OpenForReading(file);
  ASSERT_NE(reader, nullptr);
  std::string pieces;
  char piece[3];
  for (std::ptrdiff_t got; (got = reader->Read(piece, sizeof piece)) > 0;) {
    pieces.append(piece, static_cast<std::size_t>(got));
  }
  EXPECT_EQ(pieces, content);
  EXPECT_EQ(reader->Read(piece, sizeof piece), 0);
  reader.reset();
  ASSERT_TRUE(platform_->WriteWholeFile(file, "x"));  // replaces
  ASSERT_TRUE(platform_->ReadWholeFile(file, &bytes));
  EXPECT_EQ(bytes, "x");

  EXPECT_FALSE(platform_->FileExists(folder));  // a folder is not a file
  EXPECT_FALSE(platform_->RemoveFile(folder));
  EXPECT_FALSE(platform_->WriteWholeFile(folder, "x"));
  // A NUL inside a path must not reach the system as the end of the name.
  const std::u16string cut = file + std::u16string(u"\0.bak", 5);
  EXPECT_FALSE(platform_->FileExists(cut));
  EXPECT_FALSE(platform_->RemoveFile(cut));
  EXPECT_FALSE(platform_->ReadWholeFile(cut, &bytes));
  EXPECT_EQ(platform_->OpenForReading(cut), nullptr);
  EXPECT_FALSE(platform_->WriteWholeFile(cut, "y"));
  EXPECT_TRUE(platform_->FileExists(file));
  EXPECT_FALSE(platform_->FileExists(u""));
  EXPECT_FALSE(platform_->RemoveFile(u""));

  // A file moved onto another replaces it; onto a folder it stays where it was.
  const std::u16string other = (dir / "other.txt").u16string();
  ASSERT_TRUE(platform_->WriteWholeFile(other, "other"));
  EXPECT_TRUE(platform_->RenameFile(other, file));
  EXPECT_FALSE(platform_->FileExists(other));
  ASSERT_TRUE(platform_->ReadWholeFile(file, &bytes));
  EXPECT_EQ(bytes, "other");
  std::filesystem::create_directory(dir / "sub");
  EXPECT_FALSE(platform_->RenameFile(file, (dir / "sub").u16string()));
  EXPECT_NE(platform_->LastFileError(), "");
  EXPECT_TRUE(platform_->FileExists(file));
  EXPECT_FALSE(platform_->RenameFile(other, file));  // nothing to move
  EXPECT_FALSE(platform_->RenameFile(file, cut));
  EXPECT_TRUE(platform_->FileExists(file));

  EXPECT_TRUE(platform_->RemoveFile(file));
  EXPECT_FALSE(platform_->FileExists(file));
}

TEST_F(SystemPlatformTest, ClockAndWait) {
  std::int64_t a = platform_->NowMillis();
  EXPECT_GT(a, 1'600'000'000'000);  // after 2020
  auto start = std::chrono::steady_clock::now();
  platform_->WaitSeconds(0.03);
  auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(29));
  EXPECT_GE(platform_->NowMillis(), a);
  platform_->WaitSeconds(-1);  // returns at once
}

// The memory advice leaves what a block holds as it was, at any alignment.
TEST_F(SystemPlatformTest, LargeBlockAdviceKeepsTheContents) {
  std::vector<unsigned char> block(3 * 1024 * 1024 + 123);
  for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<unsigned char>(i * 7);
  platform_->PrepareLargeBlock(block.data() + 5, block.size() - 5);
  for (std::size_t i = 0; i < block.size(); ++i) {
    ASSERT_EQ(block[i], static_cast<unsigned char>(i * 7)) << i;
  }
}

// The reason of the last failed file call, for messages such as jwc's.
TEST_F(SystemPlatformTest, LastFileErrorSaysWhyAFileCallFailed) {
  EXPECT_EQ(platform_->LastFileError(), "");
  TempFolder dir;
  const std::u16string missing = (dir / "absent" / "a.txt").u16string();
  EXPECT_FALSE(platform_->WriteWholeFile(missing, "x"));
  const std::string no_folder = platform_->LastFileError();
  EXPECT_NE(no_folder, "");
  std::string bytes;
  EXPECT_FALSE(platform_->ReadWholeFile(u"", &bytes));
  EXPECT_NE(platform_->LastFileError(), no_folder);  // a bad name is another reason
  EXPECT_NE(platform_->LastFileError(), "");
  EXPECT_EQ(platform_->OpenForReading(missing), nullptr);
  EXPECT_EQ(platform_->LastFileError(), no_folder);
}

TEST_F(SystemPlatformTest, ProcessPaths) {
  std::u16string exe = platform_->ExecutablePath();
  EXPECT_NE(exe.find(u"jwkeys_tests"), std::u16string::npos) << ToUtf8(exe);
  EXPECT_NE(platform_->CommandLine().find(u"jwkeys_tests"), std::u16string::npos);
}

TEST_F(SystemPlatformTest, GermanDecimalSymbolIsAComma) {
  if (TestLocale() != "de_DE") GTEST_SKIP() << "needs a German user locale";
  EXPECT_EQ(platform_->DecimalSymbol(), u',');
}

TEST_F(SystemPlatformTest, JapaneseDecimalSymbolIsAPoint) {
  if (TestLocale() != "ja_JP") GTEST_SKIP() << "needs a Japanese user locale";
  EXPECT_EQ(platform_->DecimalSymbol(), u'.');
}

}  // namespace
}  // namespace jwkeys
