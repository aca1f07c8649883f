#include "tools/jwc/test_results.h"

#include <gtest/gtest.h>

namespace jwkeys {
namespace {

TEST(TestResultsTest, SummaryAndExitCode) {
  const CaseResult passed{u"a", u"t/a.jwtest", CaseStatus::kPassed, "", 0.1};
  const CaseResult failed{u"b", u"t/b.jwtest", CaseStatus::kFailed, "drawing differs\n", 0.2};
  const CaseResult broken{u"c", u"t/c.jwtest", CaseStatus::kBroken, "no bat\n", 0};
  struct Row {
    std::vector<CaseResult> results;
    const char* en;
    const char* ja;
    int exit;
  };
  const Row rows[] = {
      {{}, "0 passed, 0 failed\n", "成功 0、失敗 0\n", 0},
      {{passed, passed}, "2 passed, 0 failed\n", "成功 2、失敗 0\n", 0},
      {{passed, failed}, "1 passed, 1 failed\n", "成功 1、失敗 1\n", 1},
      {{failed, broken, passed},
       "1 passed, 1 failed, 1 could not run\n",
       "成功 1、失敗 1、実行できない 1\n",
       3},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(TestSummary(r.results, Lang::kEnglish), r.en);
    EXPECT_EQ(TestSummary(r.results, Lang::kJapanese), r.ja);
    EXPECT_EQ(TestExitCode(r.results), r.exit) << r.en;
  }
}

TEST(TestResultsTest, JUnitXmlEscapesEveryText) {
  const std::vector<CaseResult> results = {
      {u"plain", u"cases/plain.jwtest", CaseStatus::kPassed, "", 0.25},
      {u"a<b & \"c\" 'd'", u"cases\\x.jwtest", CaseStatus::kFailed,
       "drawing: 1 missing\n  missing: text st=\"]]>\x01\"\n", 1.5},
      {u"broken", u"b.jwtest", CaseStatus::kBroken, "no \"bat:\" line\n", 0},
  };
  EXPECT_EQ(JUnitXml(results, u"frame tests"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<testsuites name=\"frame tests\" tests=\"3\" failures=\"1\" errors=\"1\" "
            "time=\"1.750\">\n"
            "<testsuite name=\"frame tests\" tests=\"3\" failures=\"1\" errors=\"1\" skipped=\"0\" "
            "time=\"1.750\">\n"
            "<testcase name=\"plain\" classname=\"cases\" file=\"cases/plain.jwtest\" "
            "time=\"0.250\"/>\n"
            "<testcase name=\"a&lt;b &amp; &quot;c&quot; &apos;d&apos;\" classname=\"cases\" "
            "file=\"cases\\x.jwtest\" time=\"1.500\">\n"
            "<failure message=\"drawing: 1 missing\">drawing: 1 missing&#10;  missing: text "
            "st=&quot;]]&gt;&quot;&#10;</failure>\n</testcase>\n"
            "<testcase name=\"broken\" classname=\".\" file=\"b.jwtest\" time=\"0.000\">\n"
            "<error message=\"no &quot;bat:&quot; line\">no &quot;bat:&quot; line&#10;</error>\n"
            "</testcase>\n"
            "</testsuite>\n</testsuites>\n");
}

}  // namespace
}  // namespace jwkeys
