// How a person writes the numbers of a transformation's choices for jwc: in
// a case file of jwc test ("point: 10, 20") and in jwc's options ("--point
// 10,20", "--override -1,...", "--timeout 5"), which jwc test --new turns
// into a case. One grammar for both: count numbers separated by commas,
// blanks (space, tab) around each allowed, each an optional "+" or "-" and a
// decimal number ("3", "-1.5", "2e3", ".5"), finite; no hexadecimal, no
// "inf", nothing else.
#ifndef JWKEYS_TESTCASE_CHOICE_NUMBERS_H_
#define JWKEYS_TESTCASE_CHOICE_NUMBERS_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace jwkeys {

// The count numbers of text; nullopt when it holds another count or
// anything outside the grammar.
std::optional<std::vector<double>> ParseNumbers(std::u16string_view text, std::size_t count);

// x when it is whole and from low to high.
std::optional<std::int64_t> WholeIn(double x, std::int64_t low, std::int64_t high);

// One number of the grammar that is whole and from low to high.
std::optional<std::int64_t> ParseWhole(std::u16string_view text, std::int64_t low,
                                       std::int64_t high);

}  // namespace jwkeys

#endif  // JWKEYS_TESTCASE_CHOICE_NUMBERS_H_
