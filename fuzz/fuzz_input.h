// Turning fuzzer bytes into the UTF-16 text the code under test takes.
#ifndef JWKEYS_FUZZ_FUZZ_INPUT_H_
#define JWKEYS_FUZZ_FUZZ_INPUT_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "myfunc/myfunc.h"
#include "platform/system_platform.h"

namespace jwkeys {

// Bytes that begin with FF are the rest read as UTF-16LE code units, so that
// any unit, a lone surrogate included, can reach the code; any other input is
// UTF-8 (bad sequences become U+FFFD), so that plain text files make seeds.
inline std::u16string FuzzText(const std::uint8_t* data, std::size_t size) {
  if (size > 0 && data[0] == 0xFF) {
    std::u16string out;
    for (std::size_t i = 1; i + 1 < size; i += 2) {
      out.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    }
    return out;
  }
  return FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
}

// The system's platform, made once: the text services (code pages, case
// folding) a RecordingPlatform passes on to it.
inline Platform& TextServices() {
  static std::unique_ptr<Platform> system = MakeSystemPlatform();
  return *system;
}

}  // namespace jwkeys

#endif  // JWKEYS_FUZZ_FUZZ_INPUT_H_
