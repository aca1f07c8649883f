#include "tools/jwc/info.h"

#include <gtest/gtest.h>

#include "platform/fake/recording_platform.h"
#include "tools/jwc/drawing_input.h"

namespace jwkeys {
namespace {

TEST(JwcInfoTest, EncodingFromTheByteOrderMark) {
  EXPECT_EQ(EncodingName("\xEF\xBB\xBFhq"), "UTF-8 (BOM)");
  EXPECT_EQ(EncodingName("\xFF\xFEh\0"), "UTF-16LE");
  EXPECT_EQ(EncodingName("\xFE\xFF\0h"), "UTF-16BE");
  EXPECT_EQ(EncodingName("hq"), "Shift_JIS (code page 932)");
  EXPECT_EQ(EncodingName("\xEF\xBB"), "Shift_JIS (code page 932)");
  EXPECT_EQ(EncodingName(""), "Shift_JIS (code page 932)");
}

TEST(JwcInfoTest, CountsKindsAndLayersInUse) {
  RecordingPlatform platform;
  TJGdata jg(platform);
  jg.ZumenFile = u"C:\\jww\\plan.jww";
  jg.LGrpName[1] = u"1F";
  jg.LayName[16 + 10] = u"walls";
  jg.IPoints[3] = {true, 1.5, -2, 3};
  jg.A_LGrp(1);
  jg.A_Lay(10);
  jg.A_Line(0, 0, 1, 0);
  jg.A_Line(0, 0, 0, 1);
  jg.A_LGrp(0);
  jg.A_Lay(0);
  jg.A_Circle(0, 0, 5);
  EXPECT_EQ(InfoReport(jg, u"JWC_TEMP.TXT", "UTF-8 (BOM)", ReadReport{}),
            "file: JWC_TEMP.TXT\n"
            "encoding: UTF-8 (BOM)\n"
            "drawing: C:\\jww\\plan.jww\n"
            "entities: 3\n"
            "  line: 2\n"
            "  circle: 1\n"
            "indicated points: 1\n"
            "  3: 1.5 -2 ci\n"
            "layers in use: 2\n"
            "  0-0 \"\" \"\": 1 entity\n"
            "  1-A \"1F\" \"walls\": 2 entities\n"
            "area: 0 0 0 0\n"
            "lines not read: 0\n");
}

// Without a name, the drawing line says why: jwkeys then looks for 無題.
TEST(JwcInfoTest, DrawingWithoutAName) {
  RecordingPlatform platform;
  TJGdata jg(platform);
  struct Case {
    bool file_line;
    const char* drawing;
  };
  for (const Case& c :
       {Case{false, "drawing: (no file= line; jwkeys looks for an untitled drawing, 無題)\n"},
        Case{true,
             "drawing: (empty file= line: a drawing never saved; jwkeys looks for 無題)\n"}}) {
    ReadReport lines;
    lines.file_line = c.file_line;
    const std::string report = InfoReport(jg, u"JWC_TEMP.TXT", "x", lines);
    EXPECT_NE(report.find("\n" + std::string(c.drawing)), std::string::npos) << report;
  }
}

TEST(JwcInfoTest, EndsWithTheLinesNotRead) {
  RecordingPlatform platform;
  TJGdata jg(platform);
  ReadReport lines;
  lines.file_line = true;
  lines.unread = 7;
  lines.by_code = {{u"hv", 1, 5}, {u"hp", 2, 9}, {u"", 1, 12}, {u"a\tb", 1, 14}};
  lines.other_codes = 2;
  const std::string report = InfoReport(jg, u"JWC_TEMP.TXT", "x", lines);
  const std::string tail =
      "area: 0 0 0 0\n"
      "lines not read: 7\n"
      "  hv: 1 (line 5)\n"
      "  hp: 2 (first on line 9)\n"
      "  (numbers): 1 (line 12)\n"
      "  a\\u0009b: 1 (line 14)\n"
      "  (other first fields): 2\n";
  ASSERT_GE(report.size(), tail.size());
  EXPECT_EQ(report.substr(report.size() - tail.size()), tail);
}

TEST(JwcInfoTest, MissingInputIsNamed) {
  RecordingPlatform platform;
  StringStreams io;
  TJGdata jg(platform);
  EXPECT_EQ(LoadDrawing(platform, u"nope.txt", io, jg), kExitIo);
  EXPECT_EQ(io.err, "jwc: cannot read \"nope.txt\": no such file\n");
}

}  // namespace
}  // namespace jwkeys
