#include "tools/jwc/dump.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/fake/recording_platform.h"
#include "tools/jwc/jwc_test_util.h"

namespace jwkeys {
namespace {

TEST(JwcDumpTest, OnlyValidEntriesUnderTheirOwnNames) {
  RecordingPlatform platform;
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

// The expected output of "jwc dump plan.txt" that the end-to-end case holds
// the program to, judged against what plan.txt says, line by line: each
// value below is read off the fixture by hand (the line that gives it in the
// comment), not taken from the program.
TEST(JwcDumpTest, PlanGoldenHoldsWhatTheFixtureSays) {
  const nlohmann::json j = nlohmann::json::parse(ReadJwcTestdata("dump_plan.out"));
  struct Case {
    const char* pointer;
    const char* value;
  };
  const Case cases[] = {
      {"/ZumenFile", R"("C:\\jww\\サンプル 図面.jww")"},
      {"/LGrpScale/1", "100"},                               // hs 1 100 ...
      {"/ZumenXsize", "420"},                                // hzs 420 297
      {"/Mojisyu/2", R"({"mw":6,"mh":8,"md":0.5,"mc":2})"},  // third column of hcw hch hcd hcc
      {"/Mojisyu/9", R"({"mw":10,"mh":10,"md":0,"mc":4})"},
      {"/AreaX1", "-10"},  // hn -10 -20 210 170
      {"/AreaY2", "170"},
      {"/IPoints/2", R"({"flg":true,"x":100,"y":50,"sta":3})"},  // hp2ci 100 50
      {"/LGrpName/0", R"("平面図")"},
      {"/LayName/0", R"("壁")"},
      {"/LayName/1", R"("開口")"},
      {"/LayStat/0", "11"},  // ly0 11
      {"/EntN", "31"},
      // lc2 lt1 lw0 on layer 0-0, then "0 0 200 0"
      {"/EntLine/0",
       R"({"att":{"IPNo":0,"LGrp":0,"Lay":0,"Col":2,"Ltp":1,"Wid":0,"Attr":0},"CrvNo":0,"x1":0,"y1":0,"x2":200,"y2":0})"},
      // ly1 lc3 lt2, then the first polyline "pl ... #"
      {"/EntLine/4/att", R"({"IPNo":0,"LGrp":0,"Lay":1,"Col":3,"Ltp":2,"Wid":0,"Attr":0})"},
      {"/EntLine/4/CrvNo", "0"},
      {"/EntLine/5/CrvNo", "1"},
      {"/EntLine/7",
       R"({"att":{"IPNo":0,"LGrp":0,"Lay":1,"Col":3,"Ltp":2,"Wid":0,"Attr":0},"CrvNo":1,"x1":80,"y1":30,"x2":60,"y2":30})"},
      {"/EntCirc/0/att/Col", "1"},  // lc1
      {"/EntCirc/0/cr", "20"},      // ci 100 75 20
      {"/EntArc/1",
       R"({"att":{"IPNo":0,"LGrp":0,"Lay":1,"Col":1,"Ltp":1,"Wid":0,"Attr":0},"cx":50,"cy":100,"cr":20,"sa":30,"ea":300,"he":0.5,"ka":30})"},
      // cn3 (kind 3: 6 wide, 8 high, 0.5 apart, colour 2), cc0, the font line
      {"/EntText/0",
       R"({"att":{"IPNo":0,"LGrp":0,"Lay":1,"Col":2,"Ltp":1,"Wid":0,"Attr":0},"no":0,"cc":0,"cn":3,"mw":6,"mh":8,"md":0.5,"x1":10,"y1":158,"x2":1,"y2":0,"fo":"ＭＳ ゴシック","st":"平面図 Plan A"})"},
      {"/EntText/2/cc", "2"},  // cc2
      {"/EntText/2/st", R"("右下")"},
      {"/EntPnt/0/att/Col", "5"},  // pn5
      {"/EntMark/0",
       R"({"att":{"IPNo":0,"LGrp":0,"Lay":1,"Col":5,"Ltp":1,"Wid":0,"Attr":0},"px":40,"py":120,"bai":1,"ang":45,"cod":3})"},
      {"/EntMark/2/bai", "2"},  // pt 60 120 2 0 6
      {"/EntMark/2/cod", "6"},
      // msg, "0 -10 200 -10", cs 100 -9 1 0 "200
      {"/EntDim/0/lin/y1", "-10"},
      {"/EntDim/0/lin/x2", "200"},
      {"/EntDim/0/txt/no", "2"},
      {"/EntDim/0/txt/st", R"("200")"},
      {"/EntBlk/0",
       R"({"att":{"IPNo":0,"LGrp":0,"Lay":1,"Col":1,"Ltp":1,"Wid":0,"Attr":0},"px":180,"py":130,"nam":"door"})"},
      // lc10 255, then a four-corner and a three-corner "sl"
      {"/EntSld4/0",
       R"({"att":{"IPNo":0,"LGrp":0,"Lay":1,"Col":10,"Ltp":1,"Wid":0,"Attr":0},"Color":255,"x1":120,"y1":120,"x2":140,"y2":120,"x3":140,"y3":140,"x4":120,"y4":140})"},
      {"/EntSld3/0/Color", "255"},
      {"/EntSld3/0/x3", "160"},
      // lc10 65280, "sl 10 20 30 40", the full disc
      {"/EntSld2/0",
       R"({"att":{"IPNo":0,"LGrp":0,"Lay":1,"Col":10,"Ltp":1,"Wid":0,"Attr":0},"Color":65280,"x1":10,"y1":20,"x2":30,"y2":40})"},
      {"/EntSldC/0/att/Col", "10"},
      {"/EntSldC/0/fl", "100"},
      // lc104: the colour number changes, the RGB value stays
      {"/EntSldC/1/att/Col", "104"},
      {"/EntSldC/1/Color", "65280"},
      {"/EntSldC/3",
       R"({"att":{"IPNo":0,"LGrp":0,"Lay":1,"Col":104,"Ltp":1,"Wid":0,"Attr":0},"Color":65280,"cx":110,"cy":30,"cr":8,"he":1,"ka":0,"sa":3.14159265358979,"da":1.5707963267949,"fl":-1})"},
      {"/EntSldE/1/ka", "0.5"},  // se 160 100 8 0.5 0.5 0 3.14159265358979 0
      {"/EntSldE/1/fl", "0"},
      {"/EntSldO/0/ri", "6"},  // so 30 60 10 ... 6
      {"/EntSldO/0/da", "6.28318530717959"},
      {"/EntSldG/0",
       R"({"att":{"IPNo":0,"LGrp":0,"Lay":1,"Col":104,"Ltp":1,"Wid":0,"Attr":0},"Color":65280,"cx":175,"cy":100,"cr":12,"he":0.5,"ka":0,"sa":0,"da":3.14159265358979,"ri":8})"},
      {"/t_MemN", "0"},
  };
  for (const Case& c : cases) {
    const nlohmann::json::json_pointer at(c.pointer);
    ASSERT_TRUE(j.contains(at)) << c.pointer;
    EXPECT_EQ(j.at(at), nlohmann::json::parse(c.value)) << c.pointer;
  }
  // Entity order: kinds in the order of the fixture's lines.
  std::vector<int> kinds;
  for (const auto& e : j.at("EntNo")) kinds.push_back(e.at("yn").get<int>());
  EXPECT_EQ(kinds, (std::vector<int>{1, 1, 1, 1, 1,  1,  1, 1,  2,  3,  3,  4,  4,  4,  5, 6,
                                     6, 6, 7, 8, 11, 10, 9, 12, 12, 12, 12, 13, 13, 14, 15}));
}

// The small fixture: one line in colour 1, then one horizontal text.
TEST(JwcDumpTest, SmallGoldenHoldsWhatTheFixtureSays) {
  const nlohmann::json j = nlohmann::json::parse(ReadJwcTestdata("dump_small.out"));
  EXPECT_EQ(j.at("ZumenFile"), "C:\\jww\\小さな図.jww");
  EXPECT_EQ(j.at("EntN"), 2);
  EXPECT_EQ(j.at("EntNo"), nlohmann::json::parse(R"([{"yn":1,"no":0},{"yn":4,"no":0}])"));
  const nlohmann::json& line = j.at("EntLine").at(0);
  EXPECT_EQ(line.at("att").at("Col"), 1);
  EXPECT_EQ(line.at("x2"), 10);
  const nlohmann::json& text = j.at("EntText").at(0);
  EXPECT_EQ(text.at("no"), 0);  // "ch"
  EXPECT_EQ(text.at("y1"), 1);
  EXPECT_EQ(text.at("x2"), 1);
  EXPECT_EQ(text.at("st"), "東京");
}

}  // namespace
}  // namespace jwkeys
