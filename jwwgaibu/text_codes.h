// The ten text codes of the exchange file, one table for the reader, the
// entity commands and the tools: text number k (0 to 9) is the line code
// kTextCodes[k].
#ifndef JWKEYS_JWWGAIBU_TEXT_CODES_H_
#define JWKEYS_JWWGAIBU_TEXT_CODES_H_

#include <array>
#include <cstdint>
#include <string_view>

namespace jwkeys {

inline constexpr std::array<std::string_view, 10> kTextCodes = {"ch", "cv", "cs", "cr", "co",
                                                                "cp", "ct", "ck", "cz", "c2"};

// The text number whose code is code, or -1 when it is none of the ten.
constexpr std::int32_t TextNumber(std::u16string_view code) {
  for (std::size_t k = 0; k < kTextCodes.size(); ++k) {
    const std::string_view c = kTextCodes[k];
    if (code.size() == c.size() && code[0] == static_cast<char16_t>(c[0]) &&
        code[1] == static_cast<char16_t>(c[1])) {
      return static_cast<std::int32_t>(k);
    }
  }
  return -1;
}

}  // namespace jwkeys

#endif  // JWKEYS_JWWGAIBU_TEXT_CODES_H_
