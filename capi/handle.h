// What a jwk_drawing handle of the C interface holds, and the guard every
// call of the interface runs its body in. Internal to capi/.
#ifndef JWKEYS_CAPI_HANDLE_H_
#define JWKEYS_CAPI_HANDLE_H_

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "capi/jwkeys.h"
#include "capi/memory_platform.h"
#include "jwwgaibu/jwwgaibu.h"

struct jwk_drawing {
  explicit jwk_drawing(std::unique_ptr<jwkeys::Platform> system_platform)
      : system(std::move(system_platform)), platform(*system), jg(platform) {}

  std::unique_ptr<jwkeys::Platform> system;
  jwkeys::MemoryPlatform platform;
  jwkeys::TJGdata jg;

  // What the handle handed out, made on the first request. The model
  // changes only when it is read, so they stay valid for the handle's life.
  std::deque<std::string> strings;  // UTF-8 copies, never moved; records point into them
  // A UTF-8 copy of text that lives as long as the handle.
  const char* Keep(const std::u16string& text);
  bool texts_made = false;
  std::vector<jwk_text_rec> texts;
  bool dimensions_made = false;
  std::vector<jwk_dimension_rec> dimensions;
  bool blocks_made = false;
  std::vector<jwk_block_rec> blocks;
  bool round_solids_made[4] = {};
  std::vector<jwk_round_solid_rec> round_solids[4];  // sc, se, so, sg
  bool picks_made = false;
  std::vector<jwk_pick> picks;
  bool unread_made = false;
  std::vector<jwk_unread_code> unread;
  std::string scratch;  // the string of the last name asked for
};

namespace jwkeys::capi {

// Records a failure for jwk_error_message; returns status.
jwk_status Fail(jwk_status status, const std::string& message);
// Records a failure of strict reading at line number (from 1) with its text.
jwk_status FailAtLine(std::int64_t line, const std::string& text, const std::string& message);

// Runs body, which returns a jwk_status, turning any exception into one:
// std::bad_alloc into JWK_ERROR_MEMORY, anything else into JWK_ERROR_INTERNAL.
template <typename Body>
jwk_status Guard(Body&& body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return Fail(JWK_ERROR_MEMORY, "out of memory");
  } catch (const std::exception& e) {
    return Fail(JWK_ERROR_INTERNAL, e.what());
  } catch (...) {
    return Fail(JWK_ERROR_INTERNAL, "unknown failure");
  }
}

// Guard for a call on a handle: a null handle is JWK_ERROR_ARGUMENT.
template <typename Body>
jwk_status OnHandle(jwk_drawing* d, Body&& body) noexcept {
  if (d == nullptr) return Fail(JWK_ERROR_ARGUMENT, "null handle");
  return Guard([&] { return body(d->jg); });
}

// A UTF-8 argument as text; null is the empty text.
std::u16string Text(const char* utf8);

}  // namespace jwkeys::capi

#endif  // JWKEYS_CAPI_HANDLE_H_
