// Any bytes through the C interface (capi/jwkeys.h), as a program in another
// language would call it: read leniently and strictly, every query of the
// drawing with every kind number (and some that are none), the whole model
// written back in both encodings and read again, and output commands whose
// numbers and texts come from the input. Besides not crashing: every entry
// of the file order names an entity of its kind's array; strict reading
// fails exactly when the lenient one leaves lines unread, naming the first
// of them; a written file reads back with no more entities than the model.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "capi/jwkeys.h"

namespace {

void Require(bool ok, const char* what) {
  if (!ok) {
    __builtin_printf("fuzz_capi: %s\n", what);
    std::abort();
  }
}

// Every query of the handle; the entity count of the model.
std::size_t Query(jwk_drawing* d) {
  std::size_t counts[17] = {};
  for (int kind = -1; kind <= 16; ++kind) {
    const void* records = nullptr;
    std::size_t n = 0;
    const jwk_status s = jwk_entities(d, kind, &records, &n);
    Require((s == JWK_OK) == (kind >= 1 && kind <= 15), "kinds 1..15 and no others");
    if (s == JWK_OK) counts[kind] = n;
  }
  const jwk_entry* order = nullptr;
  std::size_t entries = 0;
  Require(jwk_order(d, &order, &entries) == JWK_OK, "the order");
  for (std::size_t i = 0; i < entries; ++i) {
    const jwk_entry e = order[i];
    Require(e.kind >= 1 && e.kind <= 15 && e.index >= 0 &&
                static_cast<std::size_t>(e.index) < counts[e.kind],
            "an order entry outside its kind's array");
  }
  const jwk_text_rec* texts = nullptr;
  std::size_t n = 0;
  Require(jwk_texts(d, &texts, &n) == JWK_OK && n == counts[JWK_TEXT], "texts");
  for (std::size_t i = 0; i < n; ++i) Require(std::strlen(texts[i].text) < (1u << 30), "text");
  jwk_settings settings;
  jwk_text_kind kinds[10];
  const jwk_pick* picks = nullptr;
  jwk_unread_report unread;
  const char* name = nullptr;
  int32_t state = 0;
  Require(jwk_get_settings(d, &settings) == JWK_OK, "settings");
  Require(jwk_text_kinds(d, kinds) == JWK_OK, "text kinds");
  Require(jwk_picks(d, &picks, &n) == JWK_OK && n <= 100, "picks");
  Require(jwk_unread(d, &unread) == JWK_OK, "unread");
  Require(jwk_file_name(d, &name) == JWK_OK && jwk_font(d, &name) == JWK_OK, "names");
  Require(jwk_layer_name(d, 15, 15, &name) == JWK_OK, "a layer name");
  Require(jwk_layer_name(d, 16, 0, &name) == JWK_ERROR_ARGUMENT, "group 16");
  Require(jwk_layer_state(d, 3, -1, &state) == JWK_OK, "a group state");
  return entries;
}

// Writes the output in encoding and reads it back; its entity count.
std::size_t WrittenBack(jwk_drawing* d, int encoding) {
  char* bytes = nullptr;
  std::size_t size = 0;
  Require(jwk_save_bytes(d, encoding, &bytes, &size) == JWK_OK, "written to memory");
  jwk_drawing* back = nullptr;
  Require(jwk_read_bytes(bytes, size, 0, &back) == JWK_OK, "the written file read back");
  jwk_free_bytes(bytes);
  const std::size_t n = Query(back);
  jwk_free(back);
  return n;
}

// Output commands with numbers and a text taken from the input.
void Commands(const std::uint8_t* data, std::size_t size) {
  double v[8] = {};
  std::memcpy(v, data, size < sizeof v ? size : sizeof v);
  const std::string text(reinterpret_cast<const char*>(data), size);
  jwk_drawing* d = nullptr;
  Require(jwk_new(&d) == JWK_OK, "a new handle");
  const int i = static_cast<int>(size > 0 ? data[0] : 0) - 20;
  jwk_group(d, i);
  jwk_layer(d, i);
  jwk_color(d, i * 7);
  jwk_line_type(d, i);
  jwk_width(d, i);
  jwk_text_style(d, i / 10, v[0], v[1], v[2], i);
  jwk_text_font(d, text.c_str());
  jwk_solid_rgb(d, i, i * 3, i * 11);
  jwk_flags(d, i);
  jwk_line(d, v[0], v[1], v[2], v[3]);
  jwk_circle(d, v[0], v[1], v[2]);
  jwk_arc(d, v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
  jwk_point(d, v[4], v[5]);
  jwk_mark(d, v[0], v[1], v[2], v[3], i);
  jwk_text(d, i, v[0], v[1], v[2], v[3], text.c_str());
  jwk_dimension(d, v, v + 4, text.c_str());
  jwk_solid(d, v, 2 + static_cast<std::size_t>(size % 3));
  jwk_polyline(d, v, 4);
  jwk_delete_selected(d);
  jwk_message(d, text.c_str());
  jwk_error(d, text.c_str());
  jwk_raw_line(d, text.c_str());
  WrittenBack(d, JWK_ENCODING_SHIFT_JIS);
  WrittenBack(d, JWK_ENCODING_UTF8);
  jwk_free(d);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  jwk_drawing* d = nullptr;
  Require(jwk_read_bytes(data, size, 0, &d) == JWK_OK && d != nullptr, "any bytes read");
  const std::size_t entities = Query(d);
  jwk_unread_report unread;
  Require(jwk_unread(d, &unread) == JWK_OK, "unread");
  jwk_drawing* strict = nullptr;
  const jwk_status s = jwk_read_bytes(data, size, JWK_READ_STRICT, &strict);
  Require((s == JWK_OK) == (unread.total == 0), "strict fails exactly on unread lines");
  if (s != JWK_OK) {
    Require(s == JWK_ERROR_FORMAT && strict == nullptr, "a format error and no handle");
    Require(unread.code_count > 0 && jwk_error_line() == unread.codes[0].first_line,
            "the first line not read named");
  }
  jwk_free(strict);
  Require(jwk_write_model(d) == JWK_OK, "the model written");
  Require(WrittenBack(d, JWK_ENCODING_UTF8) <= entities, "no entity gained in UTF-8");
  Require(WrittenBack(d, JWK_ENCODING_SHIFT_JIS) <= entities, "no entity gained in Shift_JIS");
  jwk_free(d);
  Commands(data, size);
  return 0;
}
