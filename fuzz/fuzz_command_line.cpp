// The command-line splitter against a reference and its invariants: no item
// is empty or holds a double quote, items come from the line in order, and
// quoting every item and joining them gives the same items back.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "fuzz/fuzz_input.h"
#include "myfunc/myfunc.h"

namespace jwkeys {
namespace {

bool IsSeparator(char16_t c) { return c >= 1 && c <= 32; }

// Quotes toggle a quoted stretch; separators outside one end an item; an
// item made of empty quoted stretches only is no item; U+0000 ends the line.
std::vector<std::u16string> ReferenceSplit(const std::u16string& line) {
  std::vector<std::u16string> items;
  std::u16string item;
  bool quoted = false;
  for (char16_t c : line) {
    if (c == 0) break;
    if (c == u'"') {
      quoted = !quoted;
    } else if (IsSeparator(c) && !quoted) {
      if (!item.empty()) items.push_back(item);
      item.clear();
    } else {
      item += c;
    }
  }
  if (!item.empty()) items.push_back(item);
  return items;
}

[[noreturn]] void Fail(const std::u16string& line, const std::vector<std::u16string>& items,
                       const char* what) {
  std::fprintf(stderr, "line \"%s\": %s\n", ToUtf8(line).c_str(), what);
  for (const auto& item : items) std::fprintf(stderr, "  [%s]\n", ToUtf8(item).c_str());
  std::abort();
}

}  // namespace
}  // namespace jwkeys

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace jwkeys;
  std::u16string line = FuzzText(data, size);
  std::vector<std::u16string> items = SplitCommandLine(line);

  std::size_t from = 0;  // items are made of the line's units, in order
  for (const std::u16string& item : items) {
    if (item.empty()) Fail(line, items, "an empty item");
    if (item.find(u'"') != std::u16string::npos) Fail(line, items, "an item holds a quote");
    if (item.find(u'\0') != std::u16string::npos) Fail(line, items, "an item holds U+0000");
    for (char16_t c : item) {
      while (from < line.size() && line[from] != c) ++from;
      if (from == line.size()) Fail(line, items, "an item is not taken from the line");
      ++from;
    }
  }
  if (items != ReferenceSplit(line)) Fail(line, ReferenceSplit(line), "differs from the reference");

  std::u16string joined;
  for (const std::u16string& item : items) joined += u"\"" + item + u"\" ";
  if (SplitCommandLine(joined) != items)
    Fail(joined, items, "quoting and joining changes the items");
  return 0;
}
