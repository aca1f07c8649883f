#include "tools/jwc/run_report.h"

#include <algorithm>
#include <array>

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

std::string KindCountsText(const KindCounts& by, const Streams& io) {
  // The solids share one name.
  std::array<int, 10> counts{};
  for (std::size_t k = 0; k < by.by_kind.size(); ++k)
    counts[std::min<std::size_t>(k, 9)] += by.by_kind[k];
  const int n = by.total;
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
