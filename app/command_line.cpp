/*
 * Cuts a raw command line into items in one forward pass over a single index. Each round first
 * skips separators and empty quote pairs, then gathers touching quoted and unquoted stretches
 * until a separator outside quotes.
 */
#include "app/command_line.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace jwkeys {

namespace {

bool IsSeparator(char16_t c) { return c >= 1 && c <= 32; }

}  // namespace

std::vector<std::u16string> SplitCommandLine(const std::u16string& line) {
  // Everything after a U+0000 is out of reach, as for any C string.
  const std::size_t end = std::min(line.find(u'\0'), line.size());
  std::vector<std::u16string> items;
  std::size_t i = 0;
  for (;;) {
    for (;;) {
      while (i < end && IsSeparator(line[i])) ++i;
      // Both quotes must lie before end, so a lone last quote falls through to the item loop.
      if (i + 1 < end && line[i] == u'"' && line[i + 1] == u'"') {
        i += 2;
      } else {
        break;
      }
    }
    if (i >= end) break;
    std::u16string item;
    while (i < end && !IsSeparator(line[i])) {
      if (line[i] == u'"') {
        ++i;
        while (i < end && line[i] != u'"') item += line[i++];
        if (i < end) ++i;
      } else {
        item += line[i++];
      }
    }
    // Still empty only after a lone quote at the very end, as in prog a ".
    if (!item.empty()) items.push_back(std::move(item));
  }
  return items;
}

}  // namespace jwkeys
