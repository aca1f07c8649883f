#include "tools/jwc/run_report.h"

#include <array>

#include "tools/jwc/entries.h"

namespace jwkeys {

namespace {

struct KindName {
  const char* en;
  const char* ja;
};

// Kinds 1..15; the solids share one name.
constexpr std::array<KindName, 16> kKinds = {{{"", ""},
                                              {"line", "線"},
                                              {"circle", "円"},
                                              {"arc", "円弧"},
                                              {"text", "文字"},
                                              {"point", "点"},
                                              {"mark", "記号"},
                                              {"dimension", "寸法"},
                                              {"block", "ブロック"},
                                              {"solid", "ソリッド"},
                                              {"solid", "ソリッド"},
                                              {"solid", "ソリッド"},
                                              {"solid", "ソリッド"},
                                              {"solid", "ソリッド"},
                                              {"solid", "ソリッド"},
                                              {"solid", "ソリッド"}}};

}  // namespace

std::string KindCounts(const TJGdata& jg, const Streams& io) {
  std::array<int, 16> counts{};
  const std::size_t n = ValidCount(jg.EntNo, jg.EntN);
  for (std::size_t i = 0; i < n; ++i) {
    const Integer kind = jg.EntNo[i].yn;
    counts[kind >= 9 && kind <= 15 ? 9 : kind >= 1 && kind < 9 ? kind : 0]++;
  }
  std::string text = std::to_string(n);
  if (n == 0) return text;
  const bool ja = io.lang == Lang::kJapanese;
  std::string list;
  for (std::size_t k = 0; k <= 9; ++k) {
    if (counts[k] == 0) continue;
    if (!list.empty()) list += ja ? "、" : ", ";
    list += (k == 0 ? (ja ? "その他" : "other") : ja ? kKinds[k].ja : kKinds[k].en);
    list += " " + std::to_string(counts[k]);
  }
  return text + (ja ? "（" + list + "）" : " (" + list + ")");
}

}  // namespace jwkeys
