// jwc diff over every pair of the exchange-file fixtures, in both
// languages, as text and as JSON: a defined outcome for each, and nothing
// lost: every unit of A is unchanged, removed or changed, every unit of B
// unchanged, added or changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "drawdiff/drawdiff.h"
#include "platform/system_platform.h"
#include "tools/jwc/commands.h"

namespace jwkeys {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> ExchangeFixtures() {
  const fs::path data(JWKEYS_TESTDATA_DIR);
  const fs::path jwc = data / ".." / ".." / "tools" / "jwc" / "testdata";
  std::vector<fs::path> files;
  for (const fs::path& dir : {data / "exchange", data / "roundtrip", jwc}) {
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (entry.path().extension() == ".txt") files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The units of a drawing: what it matches of itself.
std::size_t Units(Platform& system, const fs::path& p) {
  TJGdata jg(system);
  jg.OpenTempFile(p.u16string());
  return CompareDrawings(jg, jg).matched;
}

TEST(JwcDiffTest, EveryPairOfFixtures) {
  std::unique_ptr<Platform> system = MakeSystemPlatform();
  const std::vector<fs::path> files = ExchangeFixtures();
  ASSERT_GE(files.size(), 10u);
  for (const fs::path& a : files) {
    for (const fs::path& b : files) {
      SCOPED_TRACE(a.filename().string() + " " + b.filename().string());
      StringStreams json;
      const int rc = RunJwc({u"diff", u"--json", a.u16string(), b.u16string()}, *system, json);
      ASSERT_TRUE(rc == kExitOk || rc == kExitFailed) << json.err;
      const nlohmann::json j = nlohmann::json::parse(json.out);
      EXPECT_EQ(j["same"].get<bool>(), rc == kExitOk);
      if (a == b) {
        EXPECT_EQ(rc, kExitOk);
      }
      const std::size_t changed = j["changed"].size();
      EXPECT_EQ(j["unchanged"].get<std::size_t>() + j["removed"].size() + changed,
                Units(*system, a));
      EXPECT_EQ(j["unchanged"].get<std::size_t>() + j["added"].size() + changed, Units(*system, b));
      for (const char* lang : {"en", "ja"}) {
        StringStreams text;
        EXPECT_EQ(RunJwc({u"--lang", std::u16string(lang, lang + 2), u"diff", a.u16string(),
                          b.u16string()},
                         *system, text),
                  rc);
        EXPECT_FALSE(text.out.empty());
        EXPECT_TRUE(text.err.empty()) << text.err;
      }
    }
  }
}

}  // namespace
}  // namespace jwkeys
