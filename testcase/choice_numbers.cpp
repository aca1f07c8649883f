/*
 * Reads comma-separated decimal numbers strictly: one bad piece or a wrong count refuses the whole
 * text. ParseNumbers cuts at the commas and hands each piece to ParseNumber, and ParseWhole adds
 * WholeIn's test for a whole number in a range.
 */
#include "testcase/choice_numbers.h"

#include <charconv>
#include <cmath>
#include <string>

namespace jwkeys {

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

std::optional<double> ParseNumber(std::u16string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  std::string ascii;
  for (char16_t c : text) {
    // Refused before the cast, which would keep only the low byte and turn U+0131 into the digit
    // "1".
    if (c > 0x7F) return std::nullopt;
    ascii.push_back(static_cast<char>(c));
  }
  std::string_view digits = ascii;
  // from_chars takes a "-" but not a "+"; neither may follow the other.
  if (digits.starts_with('+')) digits.remove_prefix(1);
  // Catches "", "+", "++1" and "+-1"; from_chars itself refuses "-+1".
  if (digits.empty() || digits[0] == '+' || (ascii[0] == '+' && digits[0] == '-')) {
    return std::nullopt;
  }
  double value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                   std::chars_format::general);
  // from_chars stops at what it cannot use, so "1.5.2" ends early; it also accepts "inf" and
  // "nan", hence isfinite.
  if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<std::vector<double>> ParseNumbers(std::u16string_view text, std::size_t count) {
  std::vector<double> values;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(u',', start);
    const auto value =
        ParseNumber(text.substr(start, comma == text.npos ? text.npos : comma - start));
    if (!value) return std::nullopt;
    values.push_back(*value);
    if (comma == text.npos) break;
    // After a trailing comma start equals the length, and the empty last piece is refused.
    start = comma + 1;
  }
  if (values.size() != count) return std::nullopt;
  return values;
}

std::optional<std::int64_t> WholeIn(double x, std::int64_t low, std::int64_t high) {
  // NaN differs from its own floor, so it fails here as well.
  if (x != std::floor(x) || x < static_cast<double>(low) || x > static_cast<double>(high)) {
    return std::nullopt;
  }
  return static_cast<std::int64_t>(x);
}

std::optional<std::int64_t> ParseWhole(std::u16string_view text, std::int64_t low,
                                       std::int64_t high) {
  const auto v = ParseNumbers(text, 1);
  return v ? WholeIn((*v)[0], low, high) : std::nullopt;
}

}  // namespace jwkeys
