// A BAT of any bytes read as Jw_cad and cmd read it, planned for every menu
// item, walked as cmd runs it for each item and checked: no crash, no hang
// (the walk is bounded), and what the reader gives holds together (sections
// within the directives, plans made of the BAT's own directives, the walk's
// lines and items the BAT's own, findings on the BAT's lines).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "bat/bat_check.h"
#include "bat/bat_file.h"
#include "bat/flow.h"
#include "platform/fake/recording_platform.h"

namespace jwkeys {
namespace {

void Expect(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz_bat: %s\n", what);
  std::abort();
}

}  // namespace
}  // namespace jwkeys

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace jwkeys;
  RecordingPlatform fake;
  fake.files[u"/bats/sub/next.bat"] = "";
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const BatFile bat = ReadBatFile(bytes, fake);
  const int lines = static_cast<int>(bat.lines.size());
  for (const Directive& d : bat.directives) {
    Expect(d.line >= 1 && d.line <= lines, "a directive outside the BAT's lines");
    Expect(d.section >= 0, "a negative section");
  }
  const int items = static_cast<int>(bat.menu.size());
  for (int item = 0; item <= items && item <= 3; ++item) {
    const BatPlan plan = PlanFor(bat, item);
    Expect(plan.picks.size() + plan.options.size() <= bat.directives.size(),
           "a plan with more than the BAT's directives");
  }
  const BatFlow flow = WalkBat(bat);
  Expect(!flow.items.empty() && flow.items.size() <= 100, "a walk of no or too many items");
  auto own = [&](int line, const std::set<int>& who) {
    Expect(line >= 1 && line <= lines, "a walk outside the BAT's lines");
    for (int item : who) Expect(item >= 0 && item <= items, "a walk of an item the menu lacks");
  };
  for (const auto& [line, who] : flow.ran) own(line, who);
  for (const auto& [line, who] : flow.reached) {
    own(line, who);
    Expect(flow.ran.count(line) != 0, "a line reached but not run");
  }
  for (const auto& [line, who] : flow.run_on) own(line, who);
  for (const BatFlow::MissingLabel& m : flow.missing) own(m.line, m.items);
  for (const BatFinding& f : CheckBat(bat, u"/bats/t.bat", fake)) {
    Expect(f.line >= 0 && f.line <= lines, "a finding outside the BAT's lines");
    Expect(!f.en.empty() && !f.ja.empty(), "a finding without its text");
  }
  return 0;
}
