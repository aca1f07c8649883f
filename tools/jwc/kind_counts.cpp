#include "tools/jwc/kind_counts.h"

#include <string_view>
#include <utility>
#include <vector>

#include "jwwgaibu/kinds.h"

namespace jwkeys {

std::string KindCountsText(const KindCounts& by, const Streams& io) {
  std::string text = std::to_string(by.total);
  if (by.total == 0) return text;
  const bool ja = io.lang == Lang::kJapanese;
  std::vector<std::pair<std::string_view, int>> words = {{ja ? "その他" : "other", by.by_kind[0]}};
  for (const EntKindRow& row : kEntKinds) {
    const std::string_view word = ja ? row.word_ja : row.word;
    const int n = by.by_kind[static_cast<std::size_t>(row.kind)];
    if (words.back().first == word) {
      words.back().second += n;
    } else {
      words.emplace_back(word, n);
    }
  }
  std::string list;
  for (const auto& [word, n] : words) {
    if (n == 0) continue;
    if (!list.empty()) list += ja ? "、" : ", ";
    list += std::string(word) + " " + std::to_string(n);
  }
  return text + (ja ? "（" + list + "）" : " (" + list + ")");
}

}  // namespace jwkeys
