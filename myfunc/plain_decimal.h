// The plain decimal form most numbers of the exchange file have, read digit
// by digit: shared by the reader of whole texts (float_reading.cpp), the
// padded fast reader (plain_decimal_padded.cpp), which falls back to it, and
// the writer (float_text.cpp), which uses the powers of ten. Private to
// myfunc/.
#ifndef JWKEYS_MYFUNC_PLAIN_DECIMAL_H_
#define JWKEYS_MYFUNC_PLAIN_DECIMAL_H_

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace jwkeys::plain_decimal {

// Integers of up to 15 digits and the powers of ten up to 10^22 are exact
// doubles.
inline constexpr std::size_t kExactDigits = 15;
inline constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The form the exchange file is made of, digit by digit: an optional "-",
// then 1 to 15 digits with at most one "." among them, up to the first other
// character. The digits and the power of ten are then both exact doubles, so
// one division gives the correctly rounded value, as from_chars would. On
// success p is moved past the number.
template <typename Char>
bool ScanPlainDecimal(const Char*& p, const Char* end, double* value) {
  const Char* q = p;
  const bool negative = q != end && *q == '-';
  if (negative) ++q;
  std::uint64_t mantissa = 0;
  std::size_t digits = 0;
  const Char* dot = nullptr;
  for (; q != end; ++q) {
    const unsigned digit = static_cast<unsigned>(static_cast<std::make_unsigned_t<Char>>(*q)) - '0';
    if (digit <= 9) {
      mantissa = mantissa * 10 + digit;
      ++digits;
    } else if (*q == '.' && dot == nullptr) {
      dot = q;
    } else {
      break;
    }
  }
  if (digits == 0 || digits > kExactDigits) return false;
  const auto fraction_digits = dot != nullptr ? static_cast<std::size_t>(q - dot - 1) : 0;
  const double v = static_cast<double>(mantissa) / kPowersOfTen[fraction_digits];
  *value = negative ? -v : v;
  p = q;
  return true;
}

}  // namespace jwkeys::plain_decimal

#endif  // JWKEYS_MYFUNC_PLAIN_DECIMAL_H_
