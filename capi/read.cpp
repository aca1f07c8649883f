// The C interface: errors, version, reading a drawing and handing over its
// settings.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "capi/handle.h"
#include "capi/jwkeys.h"
#include "encoding/utf.h"
#include "jwkeys_version.h"
#include "jwwgaibu/text_file.h"
#include "platform/system_platform.h"

namespace jwkeys::capi {
namespace {

// What the jwk_error_ functions hand out. Fail leaves line at 0 and text empty; FailAtLine fills
// them.
struct LastError {
  std::string message;
  std::int64_t line = 0;
  std::string text;
};
// One per thread, so a failure on one thread does not overwrite the message another is about to
// fetch.
thread_local LastError last_error;

// The text of line number (from 1) of the file at path, decoded as the
// reader decodes it.
std::string LineText(Platform& platform, const std::u16string& path, std::int64_t number) {
  std::string text;
  std::int64_t n = 0;
  // Goes through the file a second time, so the path must still be readable; for bytes this has to
  // happen before ClearInput. A number past the last line leaves text empty.
  ReadTextFileLines(platform, path, nullptr, [&](std::u16string_view line) {
    if (++n == number) text = ToUtf8(line);
  });
  return text;
}

// Reads path into a new handle; for bytes, the handle's platform serves them
// as the file in memory.
jwk_status Read(const std::u16string& path, std::string_view bytes, bool from_memory, int flags,
                jwk_drawing** out) {
  // Checked before the first write through out. After that *out is null until the handle is
  // complete, so a failed read leaves the caller a null handle.
  if (out == nullptr) return Fail(JWK_ERROR_ARGUMENT, "null output pointer");
  *out = nullptr;
  return Guard([&] {
    // The unique_ptr owns the handle until release, so the early returns below destroy it.
    auto d = std::make_unique<jwk_drawing>(MakeSystemPlatform());
    // Stores a view, not a copy: the caller's bytes must stay in place until ClearInput below.
    if (from_memory) d->platform.SetInput(bytes);
    const bool read = d->jg.OpenTempFile(path);
    if (!read) {
      return Fail(JWK_ERROR_IO,
                  "cannot read " + ToUtf8(path) +
                      (d->platform.LastFileError().empty() ? std::string()
                                                           : ": " + d->platform.LastFileError()));
    }
    const ReadReport& report = d->jg.LastRead();
    // Without the strict flag, unread lines do not fail the read, and jwk_unread reports them
    // later. The check on by_code keeps front() off an empty list.
    if ((flags & JWK_READ_STRICT) != 0 && report.unread > 0 && !report.by_code.empty()) {
      // Codes come in the order each first came, so the first code's first
      // line is the first line not read.
      const std::int64_t line = report.by_code.front().first_line;
      std::string text = LineText(d->platform, path, line);
      return FailAtLine(line, text, "line " + std::to_string(line) + ": not read: " + text);
    }
    // The handle outlives the caller's bytes. From here the file in memory no longer exists for
    // reading, so the old view is not touched again.
    d->platform.ClearInput();
    d->jg.S_Init();
    *out = d.release();
    return JWK_OK;
  });
}

}  // namespace

// Returns the status it was given, so a caller can record the error and leave in one statement.
// Line and text are reset so that details from an earlier FailAtLine do not cling to this error.
jwk_status Fail(jwk_status status, const std::string& message) {
  try {
    last_error.message = message;
    last_error.line = 0;
    last_error.text.clear();
  } catch (...) {
    // Copying the message can itself run out of memory. Clearing allocates nothing, so the status
    // still reaches the caller, with an empty message.
    last_error.message.clear();
  }
  return status;
}

jwk_status FailAtLine(std::int64_t line, const std::string& text, const std::string& message) {
  // Must come first: Fail resets line and text, and would wipe them if they were set before it.
  Fail(JWK_ERROR_FORMAT, message);
  last_error.line = line;
  last_error.text = text;
  return JWK_ERROR_FORMAT;
}

// Null counts as empty text, so the commands that pass their strings through here accept a null
// pointer.
std::u16string Text(const char* utf8) {
  return utf8 == nullptr ? std::u16string() : FromUtf8(utf8);
}

}  // namespace jwkeys::capi

// The UTF-8 copy is stored in the handle, so the returned pointer is good for no longer than the
// handle itself.
const char* jwk_drawing::Keep(const std::u16string& text) {
  return strings.emplace_back(jwkeys::ToUtf8(text)).c_str();
}

using jwkeys::capi::Fail;
using jwkeys::capi::Guard;
using jwkeys::capi::OnHandle;

extern "C" {

const char* jwk_version(void) { return JWKEYS_VERSION; }
// Points into this thread's last_error, so a later failure on the same thread changes what it
// points to. A caller that needs the message longer must copy it; the same goes for
// jwk_error_text.
const char* jwk_error_message(void) { return jwkeys::capi::last_error.message.c_str(); }
int64_t jwk_error_line(void) { return jwkeys::capi::last_error.line; }
const char* jwk_error_text(void) { return jwkeys::capi::last_error.text.c_str(); }

jwk_status jwk_new(jwk_drawing** out) {
  if (out == nullptr) return Fail(JWK_ERROR_ARGUMENT, "null output pointer");
  *out = nullptr;
  return Guard([&] {
    auto d = std::make_unique<jwk_drawing>(jwkeys::MakeSystemPlatform());
    d->jg.S_Init();
    *out = d.release();
    return JWK_OK;
  });
}

jwk_status jwk_read_path(const char* path, int flags, jwk_drawing** out) {
  if (path == nullptr) return Fail(JWK_ERROR_ARGUMENT, "null path");
  return jwkeys::capi::Read(jwkeys::FromUtf8(path), {}, false, flags, out);
}

jwk_status jwk_read_bytes(const void* data, size_t size, int flags, jwk_drawing** out) {
  // Null with size 0 is let through as an empty file. It still goes to SetInput, so the file in
  // memory exists with no bytes in it rather than being missing.
  if (data == nullptr && size != 0) return Fail(JWK_ERROR_ARGUMENT, "null data");
  const std::string_view bytes(static_cast<const char*>(data), data == nullptr ? 0 : size);
  return jwkeys::capi::Read(jwkeys::MemoryPlatform::MemoryPath(), bytes, true, flags, out);
}

// Deleting null does nothing. Strings and arrays handed out from the handle's own storage end with
// it.
void jwk_free(jwk_drawing* d) { delete d; }

jwk_status jwk_get_settings(jwk_drawing* d, jwk_settings* out) {
  if (out == nullptr) return Fail(JWK_ERROR_ARGUMENT, "null output pointer");
  return OnHandle(d, [&](const jwkeys::TJGdata& jg) {
    // Filled as a local and copied out at the end, so *out is not left half written. The braces
    // zero any field that is not set below.
    jwk_settings s{};
    s.utf8 = jg.MojiCode ? 1 : 0;
    s.encoding = static_cast<int32_t>(jg.FileEncoding);
    for (std::size_t i = 0; i < 16; ++i) s.scales[i] = jg.LGrpScale[i];
    s.has_file_line = jg.LastRead().file_line ? 1 : 0;
    s.range[0] = jg.AreaX1;
    s.range[1] = jg.AreaY1;
    s.range[2] = jg.AreaX2;
    s.range[3] = jg.AreaY2;
    s.axis_angle = jg.Jikukaku;
    s.paper_width = jg.ZumenXsize;
    s.paper_height = jg.ZumenYsize;
    s.group = jg.CurLGrp;
    s.layer = jg.CurLay;
    s.color = jg.CurCol;
    s.line_type = jg.CurLtp;
    s.width = jg.CurWid;
    s.text_kind = jg.CurMjs;
    s.text_width = jg.CurMjsW;
    s.text_height = jg.CurMjsH;
    s.text_spacing = jg.CurMjsD;
    s.text_color = jg.CurMjsC;
    *out = s;
    return JWK_OK;
  });
}

// The handle has one scratch string, shared by jwk_file_name, jwk_font and jwk_layer_name. A
// pointer from one of them is good until the next such call on the same handle.
static jwk_status HandOut(jwk_drawing* d, const std::u16string& text, const char** out) {
  d->scratch = jwkeys::ToUtf8(text);
  *out = d->scratch.c_str();
  return JWK_OK;
}

jwk_status jwk_file_name(jwk_drawing* d, const char** out) {
  if (out == nullptr) return Fail(JWK_ERROR_ARGUMENT, "null output pointer");
  return OnHandle(d, [&](const jwkeys::TJGdata& jg) { return HandOut(d, jg.ZumenFile, out); });
}

jwk_status jwk_font(jwk_drawing* d, const char** out) {
  if (out == nullptr) return Fail(JWK_ERROR_ARGUMENT, "null output pointer");
  return OnHandle(d, [&](const jwkeys::TJGdata& jg) { return HandOut(d, jg.CurFont, out); });
}

jwk_status jwk_text_kinds(jwk_drawing* d, jwk_text_kind out[10]) {
  if (out == nullptr) return Fail(JWK_ERROR_ARGUMENT, "null output pointer");
  return OnHandle(d, [&](const jwkeys::TJGdata& jg) {
    // Kinds count from 1 in Mojisyu and from 0 in out: kind 1 goes to out[0] and kind 10 to
    // out[9]. The caller's array must have room for ten, since the bound in the signature is not
    // enforced.
    for (std::size_t k = 1; k <= 10; ++k) {
      const jwkeys::TJwwMojisyu& m = jg.Mojisyu[k];
      out[k - 1] = jwk_text_kind{m.mw, m.mh, m.md, m.mc, 0};
    }
    return JWK_OK;
  });
}

// The index of a layer group's (layer -1) or a layer's entry, or -1.
static int LayerIndex(int group, int layer) {
  if (group < 0 || group > 15 || layer < -1 || layer > 15) return -1;
  // Group 3 alone gives 3; group 3, layer 5 gives 3 * 16 + 5 = 53; the largest is 255. The two
  // results index different tables, so the caller must choose the table by the sign of layer.
  return layer < 0 ? group : group * 16 + layer;
}

jwk_status jwk_layer_name(jwk_drawing* d, int group, int layer, const char** out) {
  if (out == nullptr) return Fail(JWK_ERROR_ARGUMENT, "null output pointer");
  const int i = LayerIndex(group, layer);
  if (i < 0) return Fail(JWK_ERROR_ARGUMENT, "layer group or layer out of range");
  return OnHandle(d, [&](const jwkeys::TJGdata& jg) {
    const auto& names = layer < 0 ? jg.LGrpName : jg.LayName;
    const auto at = static_cast<std::size_t>(i);
    // A table shorter than the index gives an empty name, not an error.
    return HandOut(d, at < names.size() ? names[at] : std::u16string(), out);
  });
}

jwk_status jwk_layer_state(jwk_drawing* d, int group, int layer, int32_t* out) {
  if (out == nullptr) return Fail(JWK_ERROR_ARGUMENT, "null output pointer");
  const int i = LayerIndex(group, layer);
  if (i < 0) return Fail(JWK_ERROR_ARGUMENT, "layer group or layer out of range");
  return OnHandle(d, [&](const jwkeys::TJGdata& jg) {
    // The same choice of table as in jwk_layer_name; an entry past its end reads as state 0.
    const auto& states = layer < 0 ? jg.LGrpStat : jg.LayStat;
    const auto at = static_cast<std::size_t>(i);
    *out = at < states.size() ? states[at] : 0;
    return JWK_OK;
  });
}

jwk_status jwk_picks(jwk_drawing* d, const jwk_pick** out, size_t* count) {
  if (out == nullptr || count == nullptr) return Fail(JWK_ERROR_ARGUMENT, "null output pointer");
  return OnHandle(d, [&](const jwkeys::TJGdata& jg) {
    // Built on the first call and kept, so later calls return the same array. A separate flag is
    // needed because an empty list may be the finished result.
    if (!d->picks_made) {
      for (std::size_t k = 0; k < jg.IPoints.size(); ++k) {
        const jwkeys::TJwwIndPoint& p = jg.IPoints[k];
        // Stores the position in IPoints, not in the result: if just entries 0 and 2 are flagged,
        // the picks carry 0 and 2.
        if (p.flg) d->picks.push_back(jwk_pick{static_cast<int32_t>(k), p.sta, p.x, p.y});
      }
      d->picks_made = true;
    }
    *out = d->picks.data();
    *count = d->picks.size();
    return JWK_OK;
  });
}

jwk_status jwk_unread(jwk_drawing* d, jwk_unread_report* out) {
  if (out == nullptr) return Fail(JWK_ERROR_ARGUMENT, "null output pointer");
  return OnHandle(d, [&](const jwkeys::TJGdata& jg) {
    const jwkeys::ReadReport& r = jg.LastRead();
    // Built once, so that repeated calls do not add the same strings to the handle again.
    if (!d->unread_made) {
      d->unread.reserve(r.by_code.size());
      for (const jwkeys::UnreadCode& c : r.by_code) {
        // Uses Keep, not scratch, because the strings of all the codes must be valid at the same
        // time.
        d->unread.push_back(jwk_unread_code{d->Keep(c.code), c.count, c.first_line});
      }
      d->unread_made = true;
    }
    *out = jwk_unread_report{r.unread, r.other_codes, d->unread.data(), d->unread.size()};
    return JWK_OK;
  });
}

}  // extern "C"
