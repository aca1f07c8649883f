#include "tools/jwc/dump.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_platform.h"

namespace jwkeys {
namespace {

TEST(JwcDumpTest, OnlyValidEntriesUnderTheirOwnNames) {
  FakePlatform platform;
  TJGdata jg(platform);
  jg.A_Line(0, 0, 1, 2);
  jg.A_Text(0, 5, 6, 1, 0, u"東京");
  ASSERT_GE(jg.EntLine.size(), 1000u);
  nlohmann::ordered_json j = DrawingToJson(jg);
  ASSERT_EQ(j["EntLine"].size(), 1u);
  EXPECT_EQ(j["EntLine"][0]["x2"], 1.0);
  EXPECT_EQ(j["EntLine"][0]["att"]["Col"], 1);
  EXPECT_EQ(j["EntText"][0]["st"], "東京");
  EXPECT_EQ(j["EntNo"].size(), 2u);
  EXPECT_EQ(j["EntNo"][1]["yn"], 4);
  EXPECT_EQ(j["Mojisyu"].size(), 10u);
  EXPECT_EQ(j["RGB"].size(), 356u);
  EXPECT_EQ(j["LayName"].size(), 256u);
  EXPECT_TRUE(j["IPoints"].empty());
  EXPECT_EQ(j.begin().key(), "MojiCode");
  // The private attribute state stays out.
  EXPECT_FALSE(j.contains("w_Col"));
}

TEST(JwcDumpTest, RecordsOnOneLineEach) {
  nlohmann::ordered_json j;
  j["a"] = 1;
  j["list"] = {1, 2};
  j["recs"] = nlohmann::ordered_json::array({{{"x", 1}}, {{"x", 2}}});
  j["none"] = nlohmann::ordered_json::array();
  j["keyed"] = {{"5", {{"flg", true}}}};
  EXPECT_EQ(FormatJson(j),
            "{\n"
            "  \"a\": 1,\n"
            "  \"list\": [1,2],\n"
            "  \"recs\": [\n"
            "    {\"x\":1},\n"
            "    {\"x\":2}\n"
            "  ],\n"
            "  \"none\": [],\n"
            "  \"keyed\": {\n"
            "    \"5\": {\"flg\":true}\n"
            "  }\n"
            "}\n");
}

}  // namespace
}  // namespace jwkeys
