// The C interface: the output commands and writing the output out.
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

#include "capi/handle.h"
#include "capi/jwkeys.h"
#include "encoding/utf.h"
#include "jwwgaibu/jwwgaibu.h"

using jwkeys::TJGdata;
using jwkeys::capi::Fail;
using jwkeys::capi::OnHandle;
using jwkeys::capi::Text;

namespace {

// Runs command on the handle's model.
template <typename Command>
jwk_status Run(jwk_drawing* d, Command command) {
  // JWK_OK here says that the command returned; a result of its own, if it has one, is dropped.
  return OnHandle(d, [&](TJGdata& jg) {
    command(jg);
    return JWK_OK;
  });
}

// Writes the output to path in encoding; the model's own encoding is put
// back afterwards.
jwk_status Save(jwk_drawing* d, const std::u16string& path, int encoding) {
  // Refused before the handle is used, so a wrong encoding leaves the model as it was.
  if (encoding != JWK_ENCODING_SHIFT_JIS && encoding != JWK_ENCODING_UTF8) {
    return Fail(JWK_ERROR_ARGUMENT, "the output is written in Shift_JIS (0) or UTF-8 (1)");
  }
  return OnHandle(d, [&](TJGdata& jg) {
    // SaveTempFile is given no encoding, so the choice is passed through MojiCode.
    // jwk_get_settings reports that same field as utf8, and without the restore a save would
    // change what it says about the drawing.
    const bool moji_code = jg.MojiCode;
    jg.MojiCode = encoding == JWK_ENCODING_UTF8;
    const bool saved = jg.SaveTempFile(path);
    // Put back before the result is looked at, so a failed save restores it too.
    jg.MojiCode = moji_code;
    if (!saved) {
      const std::string why = d->platform.LastFileError();
      return Fail(JWK_ERROR_IO,
                  "cannot write " + jwkeys::ToUtf8(path) + (why.empty() ? "" : ": " + why));
    }
    return JWK_OK;
  });
}

}  // namespace

extern "C" {

jwk_status jwk_group(jwk_drawing* d, int group) {
  return Run(d, [&](TJGdata& jg) { jg.S_LGrp(group); });
}
jwk_status jwk_layer(jwk_drawing* d, int layer) {
  return Run(d, [&](TJGdata& jg) { jg.S_Lay(layer); });
}
jwk_status jwk_color(jwk_drawing* d, int color) {
  return Run(d, [&](TJGdata& jg) { jg.S_Col(color, 0); });
}
jwk_status jwk_line_type(jwk_drawing* d, int line_type) {
  return Run(d, [&](TJGdata& jg) { jg.S_Ltp(line_type, 0); });
}
jwk_status jwk_width(jwk_drawing* d, int width) {
  return Run(d, [&](TJGdata& jg) { jg.S_Wid(width); });
}
jwk_status jwk_text_style(jwk_drawing* d, int kind, double width, double height, double spacing,
                          int color) {
  return Run(d, [&](TJGdata& jg) { jg.S_Mjs(kind, width, height, spacing, color, 0); });
}
jwk_status jwk_text_font(jwk_drawing* d, const char* font) {
  // Text turns a null font into an empty name.
  return Run(d, [&](TJGdata& jg) { jg.S_Font(Text(font)); });
}
jwk_status jwk_solid_color(jwk_drawing* d, int rgb) {
  return Run(d, [&](TJGdata& jg) { jg.S_SCol(rgb); });
}
jwk_status jwk_solid_rgb(jwk_drawing* d, int r, int g, int b) {
  return Run(d, [&](TJGdata& jg) { jg.S_SColRGB(r, g, b); });
}
jwk_status jwk_flags(jwk_drawing* d, int flags) {
  return Run(d, [&](TJGdata& jg) { jg.S_Attr(flags); });
}

jwk_status jwk_line(jwk_drawing* d, double x1, double y1, double x2, double y2) {
  return Run(d, [&](TJGdata& jg) { jg.S_Line(x1, y1, x2, y2); });
}
jwk_status jwk_circle(jwk_drawing* d, double x, double y, double r) {
  return Run(d, [&](TJGdata& jg) { jg.S_Circle(x, y, r); });
}
jwk_status jwk_arc(jwk_drawing* d, double x, double y, double r, double start, double end,
                   double flatness, double tilt) {
  return Run(d, [&](TJGdata& jg) { jg.S_Arc(x, y, r, start, end, flatness, tilt); });
}
jwk_status jwk_point(jwk_drawing* d, double x, double y) {
  return Run(d, [&](TJGdata& jg) { jg.S_Ten(x, y); });
}
jwk_status jwk_mark(jwk_drawing* d, double x, double y, double scale, double angle, int code) {
  return Run(d, [&](TJGdata& jg) { jg.S_Mark(x, y, scale, angle, code); });
}
jwk_status jwk_text(jwk_drawing* d, int code, double x1, double y1, double x2, double y2,
                    const char* text) {
  return Run(d, [&](TJGdata& jg) { jg.S_Text(code, x1, y1, x2, y2, Text(text)); });
}
jwk_status jwk_dimension(jwk_drawing* d, const double line[4], const double text_at[4],
                         const char* text) {
  // The arrays are indexed below, so null is refused here. Both hold two x, y pairs; the text may
  // be null and is then empty.
  if (line == nullptr || text_at == nullptr) return Fail(JWK_ERROR_ARGUMENT, "null coordinates");
  return Run(d, [&](TJGdata& jg) {
    jg.S_Dim(line[0], line[1], line[2], line[3], text_at[0], text_at[1], text_at[2], text_at[3],
             Text(text));
  });
}
jwk_status jwk_solid(jwk_drawing* d, const double* xy, size_t corners) {
  // The count is in corners, not numbers: 3 corners read six doubles from xy. The range check also
  // makes sure that exactly one of the three calls below is made.
  if (xy == nullptr || corners < 2 || corners > 4) {
    return Fail(JWK_ERROR_ARGUMENT, "a solid has 2, 3 or 4 corners");
  }
  return Run(d, [&](TJGdata& jg) {
    if (corners == 2) jg.S_Solid2(xy[0], xy[1], xy[2], xy[3]);
    if (corners == 3) jg.S_Solid3(xy[0], xy[1], xy[2], xy[3], xy[4], xy[5]);
    if (corners == 4) jg.S_Solid4(xy[0], xy[1], xy[2], xy[3], xy[4], xy[5], xy[6], xy[7]);
  });
}
jwk_status jwk_polyline(jwk_drawing* d, const double* xy, size_t points) {
  if (xy == nullptr || points < 2)
    return Fail(JWK_ERROR_ARGUMENT, "a polyline has 2 points or more");
  return Run(d, [&](TJGdata& jg) {
    // Reset on both sides of the drawing, so that pieces set for one polyline are not carried into
    // another.
    jg.S_PLineReset();
    // Each piece repeats the end of the one before, so n points make n - 1 pieces: three points
    // give 0-1 and 1-2. Writing the test as i + 1 < points avoids a subtraction on an unsigned
    // count.
    for (size_t i = 0; i + 1 < points; ++i) {
      jg.S_PLineSet(xy[2 * i], xy[2 * i + 1], xy[2 * i + 2], xy[2 * i + 3]);
    }
    jg.S_PLine();
    jg.S_PLineReset();
  });
}
jwk_status jwk_delete_selected(jwk_drawing* d) {
  // Sent as a bare line, the same way jwk_raw_line sends the caller's.
  return Run(d, [&](TJGdata& jg) { jg.SendMem(u"hd"); });
}
jwk_status jwk_message(jwk_drawing* d, const char* text) {
  return Run(d, [&](TJGdata& jg) { jg.S_Comment(Text(text)); });
}
jwk_status jwk_error(jwk_drawing* d, const char* text) {
  // The text follows the two letters directly, with no space between; null text sends the letters
  // alone.
  return Run(d, [&](TJGdata& jg) { jg.SendMem(u"he" + Text(text)); });
}
jwk_status jwk_raw_line(jwk_drawing* d, const char* line) {
  return Run(d, [&](TJGdata& jg) { jg.SendMem(Text(line)); });
}
jwk_status jwk_write_model(jwk_drawing* d) {
  return Run(d, [&](TJGdata& jg) { jg.S_EntAllAsStored(); });
}
jwk_status jwk_clear_output(jwk_drawing* d) {
  return Run(d, [&](TJGdata& jg) {
    // Stops first, then makes the S_Init call that a new or freshly read handle gets, so output
    // can start over on the same handle.
    jg.StopJwwGaibu();
    jg.S_Init();
  });
}

jwk_status jwk_save(jwk_drawing* d, const char* path, int encoding) {
  if (path == nullptr) return Fail(JWK_ERROR_ARGUMENT, "null path");
  return Save(d, jwkeys::FromUtf8(path), encoding);
}

// Saves to the file in memory, then gives the caller a copy of its own. Both outputs are cleared
// first, so any later failure leaves null and 0. The bytes carry no closing NUL, so the caller
// must go by size.
jwk_status jwk_save_bytes(jwk_drawing* d, int encoding, char** out, size_t* size) {
  if (out == nullptr || size == nullptr) return Fail(JWK_ERROR_ARGUMENT, "null output pointer");
  *out = nullptr;
  *size = 0;
  // The reserved name makes the handle's platform put the written bytes in its output string
  // instead of on disk.
  const jwk_status status = Save(d, jwkeys::MemoryPlatform::MemoryPath(), encoding);
  if (status != JWK_OK) return status;
  std::string& bytes = d->platform.Output();
  // malloc(0) may return null, which would look like running out of memory, so an empty output
  // still asks for one byte. It has to be malloc because jwk_free_bytes releases with free.
  char* copy = static_cast<char*>(std::malloc(bytes.empty() ? 1 : bytes.size()));
  if (copy == nullptr) return Fail(JWK_ERROR_MEMORY, "out of memory");
  std::memcpy(copy, bytes.data(), bytes.size());
  *out = copy;
  *size = bytes.size();
  // Done after the size is taken. Clearing alone would usually keep the capacity, so the shrink
  // asks for the memory back and the handle need not hold a second copy of a large drawing.
  bytes.clear();
  bytes.shrink_to_fit();
  return JWK_OK;
}

// For the pointer from jwk_save_bytes; null is fine. That copy does not belong to the handle, so
// it may be released before or after jwk_free.
void jwk_free_bytes(char* bytes) { std::free(bytes); }

}  // extern "C"
