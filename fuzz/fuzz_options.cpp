// jwc's options: ParseArgs over any words, and the one grammar of the
// numbers options and case files take (testcase/choice_numbers.h) against its
// invariants. What ParseNumbers accepts is finite, and written back
// (shortest form, "," between) parses to the same numbers; text holding a
// letter other than e/E or a character beyond ASCII never parses; a whole
// number lies in its range; overrides are eight whole numbers of 32 bits.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "tools/jwc/args.h"

namespace jwkeys {
namespace {

[[noreturn]] void Fail(const std::u16string& text, const char* what) {
  std::fprintf(stderr, "options: %s: \"%s\"\n", what, ToUtf8(text).c_str());
  std::abort();
}

std::u16string Written(const std::vector<double>& values) {
  std::string out;
  for (std::size_t i = 0; i < values.size(); ++i) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, values[i]);
    if (ec != std::errc()) std::abort();
    if (i > 0) out += ',';
    out.append(buffer, end);
  }
  return FromUtf8(out);
}

bool OutsideTheGrammar(char16_t c) {
  const bool digit = c >= u'0' && c <= u'9';
  return !(digit || c == u'+' || c == u'-' || c == u'.' || c == u',' || c == u'e' || c == u'E' ||
           c == u' ' || c == u'\t');
}

}  // namespace
}  // namespace jwkeys

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace jwkeys;
  const std::u16string text = FuzzText(data, size);

  std::vector<std::u16string> words;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find(u'\n', start), text.size());
    words.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  const std::vector<OptionSpec> specs = {{"wait", true}, {"werror", false}, {"jobs", true, u'j'}};
  const ParsedArgs parsed = ParseArgs(words, specs);
  if (parsed.error.empty() != parsed.error.ja.empty()) Fail(text, "a message in one language");

  std::size_t count = 1;
  for (char16_t c : text) count += c == u',';
  const auto numbers = ParseNumbers(text, count);
  if (numbers) {
    for (char16_t c : text) {
      if (OutsideTheGrammar(c)) Fail(text, "parsed with a character outside the grammar");
    }
    for (double x : *numbers) {
      if (!std::isfinite(x)) Fail(text, "a number that is not finite");
    }
    const std::u16string again = Written(*numbers);
    if (ParseNumbers(again, count) != numbers) Fail(text, "written back, it parses otherwise");
  }
  if (ParseNumbers(text, count + 1)) Fail(text, "parsed with one number too many");
  if (const auto n = ParseWhole(text, -5, 1000); n && (*n < -5 || *n > 1000)) {
    Fail(text, "a whole number outside its range");
  }
  if (ParseOverrides(text) && count != 8) Fail(text, "overrides that are not eight");
  return 0;
}
