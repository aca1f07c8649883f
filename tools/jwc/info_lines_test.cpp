#include "tools/jwc/info_lines.h"

#include <gtest/gtest.h>

#include "myfunc/myfunc.h"
#include "platform/fake/fake_platform.h"

namespace jwkeys {
namespace {

// Whether the reader takes a line, by its table of rows: the first field and
// the number of fields n (a blank at the end starts one more field).
TEST(JwcInfoLinesTest, LinesTheReaderTakesOrLeaves) {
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
      // Nothing to read, and Jw_cad's first line: not counted.
      {u"", true},
      {u"   ", true},
      {u"\"", true},
      {u"hq", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.line));
    LineSurvey survey;
    SurveyLine(std::u16string_view(c.line), 7, &survey);
    EXPECT_EQ(survey.unread, c.read ? 0 : 1);
  }
}

// Lines not read, grouped by their first field in the order they first came,
// with the line each group first came on; numbers are one group.
TEST(JwcInfoLinesTest, GroupsByFirstFieldInFileOrder) {
  FakePlatform platform;
  platform.files[u"JWC_TEMP.TXT"] =
      "hq\r\n"            // 1
      "hv 0\r\n"          // 2
      "0 0 10 0\r\n"      // 3
      "hp 1 100 200\r\n"  // 4
      "1 2 3\r\n"         // 5
      "hv 1\n"            // 6: a lone LF ends a line as well
      "\r\n"              // 7
      "7 8 9 10 11\r"     // 8: and a lone CR
      "JWW 1\r\n";        // 9
  LineSurvey survey;
  ASSERT_TRUE(SurveyFile(platform, u"JWC_TEMP.TXT", &survey));
  EXPECT_FALSE(survey.file_line);
  EXPECT_EQ(survey.unread, 6);
  ASSERT_EQ(survey.by_code.size(), 4u);
  EXPECT_EQ(survey.by_code[0].code, u"hv");
  EXPECT_EQ(survey.by_code[0].count, 2);
  EXPECT_EQ(survey.by_code[0].first_line, 2);
  EXPECT_EQ(survey.by_code[1].code, u"hp");
  EXPECT_EQ(survey.by_code[1].count, 1);
  EXPECT_EQ(survey.by_code[1].first_line, 4);
  EXPECT_EQ(survey.by_code[2].code, u"");
  EXPECT_EQ(survey.by_code[2].count, 2);
  EXPECT_EQ(survey.by_code[2].first_line, 5);
  EXPECT_EQ(survey.by_code[3].code, u"JWW");
  EXPECT_EQ(survey.by_code[3].first_line, 9);
}

TEST(JwcInfoLinesTest, FileLineEmptyOrNot) {
  for (const char* bytes : {"hq\r\nfile=\r\n", "file=C:\\jww\\a.jww\r\n",
                            "\xEF\xBB\xBF"
                            "file=\r\n"}) {
    SCOPED_TRACE(bytes);
    FakePlatform platform;
    platform.files[u"t.txt"] = bytes;
    LineSurvey survey;
    ASSERT_TRUE(SurveyFile(platform, u"t.txt", &survey));
    EXPECT_TRUE(survey.file_line);
    EXPECT_EQ(survey.unread, 0);
  }
  FakePlatform platform;
  LineSurvey survey;
  EXPECT_FALSE(SurveyFile(platform, u"absent.txt", &survey));
}

// A long first field is cut; past 50 different ones, lines are only counted.
TEST(JwcInfoLinesTest, LongAndManyFirstFields) {
  LineSurvey survey;
  SurveyLine(std::u16string_view(u"事務室の床面積は二十四平方メートルで窓が二つあります"), 1,
             &survey);
  ASSERT_EQ(survey.by_code.size(), 1u);
  EXPECT_EQ(survey.by_code[0].code, u"事務室の床面積は二十四平方メートルで窓が…");
  for (int k = 0; k < 60; ++k) {
    SurveyLine(std::string_view("x" + std::to_string(k)), k + 2, &survey);
  }
  EXPECT_EQ(survey.unread, 61);
  EXPECT_EQ(survey.by_code.size(), 50u);
  EXPECT_EQ(survey.other_codes, 11);
}

}  // namespace
}  // namespace jwkeys
