// The C interface: the entities, kind by kind. The records of lines,
// circles, arcs, points, marks and straight solids are the library's own
// arrays, handed over as they are (their layouts match, which the
// static_asserts below hold to); those with texts and the round solids are
// made once, on the first request.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "capi/handle.h"
#include "capi/jwkeys.h"
#include "jwwgaibu/jwwgaibu.h"

namespace {

using jwkeys::Integer;

// T and its C record R share a layout: size, and the offsets of the fields
// the C record names.
#define JWK_SAME_OFFSET(R, r, T, t) static_assert(offsetof(R, r) == offsetof(jwkeys::T, t))
// Checked at compile time because Share and jwk_order hand out the library's vectors through a
// pointer to the C record. A different size would shift each record after the first, and a moved
// field would be read from the wrong place, so a change to one struct has to be made in its
// partner too.
static_assert(sizeof(jwk_attr) == sizeof(jwkeys::TJwwEntAttr));
JWK_SAME_OFFSET(jwk_attr, flags, TJwwEntAttr, Attr);
static_assert(sizeof(jwk_entry) == sizeof(jwkeys::TJwwEntNo));
static_assert(sizeof(jwk_line_rec) == sizeof(jwkeys::TJwwEntLine));
JWK_SAME_OFFSET(jwk_line_rec, polyline, TJwwEntLine, CrvNo);
JWK_SAME_OFFSET(jwk_line_rec, x1, TJwwEntLine, x1);
JWK_SAME_OFFSET(jwk_line_rec, y2, TJwwEntLine, y2);
static_assert(sizeof(jwk_circle_rec) == sizeof(jwkeys::TJwwEntCircle));
JWK_SAME_OFFSET(jwk_circle_rec, x, TJwwEntCircle, cx);
JWK_SAME_OFFSET(jwk_circle_rec, r, TJwwEntCircle, cr);
static_assert(sizeof(jwk_arc_rec) == sizeof(jwkeys::TJwwEntArc));
JWK_SAME_OFFSET(jwk_arc_rec, x, TJwwEntArc, cx);
JWK_SAME_OFFSET(jwk_arc_rec, tilt, TJwwEntArc, ka);
static_assert(sizeof(jwk_point_rec) == sizeof(jwkeys::TJwwEntPnt));
JWK_SAME_OFFSET(jwk_point_rec, y, TJwwEntPnt, py);
static_assert(sizeof(jwk_mark_rec) == sizeof(jwkeys::TJwwEntMark));
JWK_SAME_OFFSET(jwk_mark_rec, angle, TJwwEntMark, ang);
JWK_SAME_OFFSET(jwk_mark_rec, code, TJwwEntMark, cod);
static_assert(sizeof(jwk_solid2_rec) == sizeof(jwkeys::TJwwEntSld2));
JWK_SAME_OFFSET(jwk_solid2_rec, rgb, TJwwEntSld2, Color);
JWK_SAME_OFFSET(jwk_solid2_rec, y2, TJwwEntSld2, y2);
static_assert(sizeof(jwk_solid3_rec) == sizeof(jwkeys::TJwwEntSld3));
JWK_SAME_OFFSET(jwk_solid3_rec, y3, TJwwEntSld3, y3);
static_assert(sizeof(jwk_solid4_rec) == sizeof(jwkeys::TJwwEntSld4));
JWK_SAME_OFFSET(jwk_solid4_rec, y4, TJwwEntSld4, y4);
#undef JWK_SAME_OFFSET

// Copies the attributes for records that are built rather than shared. The initialiser is
// positional, so its order must follow jwk_attr: pick, group, layer, color, line_type, width,
// flags.
jwk_attr Attr(const jwkeys::TJwwEntAttr& a) {
  return jwk_attr{a.IPNo, a.LGrp, a.Lay, a.Col, a.Ltp, a.Wid, a.Attr};
}

// The first count entries of array, as they are (never past its end).
template <typename T>
std::size_t Valid(const std::vector<T>& array, Integer count) {
  // The sign is tested before the cast, because -1 as size_t would be huge and min would then
  // yield the whole array. With 3 elements, a count of 5 gives 3 and a count of -1 gives 0.
  return count <= 0 ? 0 : std::min(static_cast<std::size_t>(count), array.size());
}

// Copies nothing: the caller gets a pointer into the model's own vector, which holds only while
// that vector is neither resized nor destroyed. For an empty kind n is 0 and the pointer must not
// be dereferenced.
template <typename T>
jwk_status Share(const std::vector<T>& array, Integer count, const void** out, size_t* n) {
  *out = array.data();
  *n = Valid(array, count);
  return JWK_OK;
}

// Font and text go through Keep, which stores UTF-8 copies in the handle, so the record's pointers
// outlive this call. That is why d is not const.
jwk_text_rec TextRec(jwk_drawing* d, const jwkeys::TJwwEntText& t) {
  return jwk_text_rec{Attr(t.att), t.no, t.cc, t.cn, t.mw,          t.mh,         t.md,
                      t.x1,        t.y1, t.x2, t.y2, d->Keep(t.fo), d->Keep(t.st)};
}

// Makes made's records once from the kind's array with make, then hands
// them over.
template <typename R, typename T, typename Make>
jwk_status Made(bool& made, std::vector<R>& records, const std::vector<T>& array, Integer count,
                Make make, const void** out, size_t* n) {
  // A flag rather than a test for an empty vector marks the work as done, so a kind with no
  // entities counts as made too. Later requests skip the loop, which would otherwise append every
  // record again, and return the same array.
  if (!made) {
    const std::size_t valid = Valid(array, count);
    records.reserve(valid);
    for (std::size_t i = 0; i < valid; ++i) records.push_back(make(array[i]));
    made = true;
  }
  *out = records.data();
  *n = records.size();
  return JWK_OK;
}

// A template because two library structs, which share these field names, feed one C record. They
// differ in the last value, so the caller picks it and passes it as inner.
template <typename T>
jwk_round_solid_rec RoundSolid(const T& s, double inner) {
  return jwk_round_solid_rec{Attr(s.att), s.Color, s.cx, s.cy, s.cr, s.he, s.ka, s.sa, s.da, inner};
}

// Chooses between sharing an array and building records. Relies on jwk_entities having checked d,
// out and n for null.
jwk_status Entities(jwk_drawing* d, int kind, const void** out, size_t* n) {
  const jwkeys::TJGdata& jg = d->jg;
  // sldc puts the fill code into inner and serves "sc" and "se"; sldd puts the inner radius there
  // and serves "so" and "sg".
  const auto sldc = [](const jwkeys::TJwwEntSldC& s) { return RoundSolid(s, s.fl); };
  const auto sldd = [](const jwkeys::TJwwEntSldD& s) { return RoundSolid(s, s.ri); };
  switch (kind) {
    case JWK_LINE:
      return Share(jg.EntLine, jg.EntLineN, out, n);
    case JWK_CIRCLE:
      return Share(jg.EntCirc, jg.EntCircN, out, n);
    case JWK_ARC:
      return Share(jg.EntArc, jg.EntArcN, out, n);
    case JWK_POINT:
      return Share(jg.EntPnt, jg.EntPntN, out, n);
    case JWK_MARK:
      return Share(jg.EntMark, jg.EntMarkN, out, n);
    case JWK_SOLID2:
      return Share(jg.EntSld2, jg.EntSld2N, out, n);
    case JWK_SOLID3:
      return Share(jg.EntSld3, jg.EntSld3N, out, n);
    case JWK_SOLID4:
      return Share(jg.EntSld4, jg.EntSld4N, out, n);
    case JWK_TEXT:
      return Made(
          d->texts_made, d->texts, jg.EntText, jg.EntTextN,
          [d](const jwkeys::TJwwEntText& t) { return TextRec(d, t); }, out, n);
    case JWK_DIMENSION:
      return Made(
          d->dimensions_made, d->dimensions, jg.EntDim, jg.EntDimN,
          [d](const jwkeys::TJwwEntDim& m) {
            // A dimension holds a whole line and a whole text, each with attributes of its own
            // besides the dimension's. The line is copied field by field, with CrvNo as the
            // polyline number.
            const jwkeys::TJwwEntLine& l = m.lin;
            return jwk_dimension_rec{
                Attr(m.att), {Attr(l.att), l.CrvNo, l.x1, l.y1, l.x2, l.y2}, TextRec(d, m.txt)};
          },
          out, n);
    case JWK_BLOCK:
      return Made(
          d->blocks_made, d->blocks, jg.EntBlk, jg.EntBlkN,
          [d](const jwkeys::TJwwEntBlk& b) {
            return jwk_block_rec{Attr(b.att), b.px, b.py, d->Keep(b.nam)};
          },
          out, n);
    // The four round kinds use slots 0 to 3, the kind's number minus 12, each with its own flag,
    // so asking for one does not build the others. Flag, vector and source array must be changed
    // together.
    case JWK_SOLID_C:
      return Made(d->round_solids_made[0], d->round_solids[0], jg.EntSldC, jg.EntSldCN, sldc, out,
                  n);
    case JWK_SOLID_E:
      return Made(d->round_solids_made[1], d->round_solids[1], jg.EntSldE, jg.EntSldEN, sldc, out,
                  n);
    case JWK_SOLID_O:
      return Made(d->round_solids_made[2], d->round_solids[2], jg.EntSldO, jg.EntSldON, sldd, out,
                  n);
    case JWK_SOLID_G:
      return Made(d->round_solids_made[3], d->round_solids[3], jg.EntSldG, jg.EntSldGN, sldd, out,
                  n);
    default:
      // Neither out nor n has been written at this point, so the caller's variables keep their
      // values.
      return jwkeys::capi::Fail(JWK_ERROR_ARGUMENT, "no such kind: " + std::to_string(kind));
  }
}

}  // namespace

extern "C" {

jwk_status jwk_order(jwk_drawing* d, const jwk_entry** out, size_t* count) {
  if (out == nullptr || count == nullptr) {
    return jwkeys::capi::Fail(JWK_ERROR_ARGUMENT, "null output pointer");
  }
  // OnHandle rejects a null d and turns exceptions into a status. The entries are shared in place,
  // which the size check on jwk_entry above allows.
  return jwkeys::capi::OnHandle(d, [&](const jwkeys::TJGdata& jg) {
    *out = reinterpret_cast<const jwk_entry*>(jg.EntNo.data());
    *count = jg.EntryCount();
    return JWK_OK;
  });
}

// The output pointers are tested before the handle, so a call with both null reports the output
// pointer. The body ignores the model it is given and uses d, because Entities also needs the
// handle's record vectors and flags.
jwk_status jwk_entities(jwk_drawing* d, int kind, const void** out, size_t* count) {
  if (out == nullptr || count == nullptr) {
    return jwkeys::capi::Fail(JWK_ERROR_ARGUMENT, "null output pointer");
  }
  return jwkeys::capi::OnHandle(
      d, [&](const jwkeys::TJGdata&) { return Entities(d, kind, out, count); });
}

jwk_status jwk_lines(jwk_drawing* d, const jwk_line_rec** out, size_t* count) {
  // The cast is matched by the fixed kind: JWK_LINE yields jwk_line_rec records. A null out stays
  // null through the cast and is refused by jwk_entities.
  return jwk_entities(d, JWK_LINE, reinterpret_cast<const void**>(out), count);
}

jwk_status jwk_texts(jwk_drawing* d, const jwk_text_rec** out, size_t* count) {
  // The first call builds the text records and their strings; later calls on the same handle
  // return the same array.
  return jwk_entities(d, JWK_TEXT, reinterpret_cast<const void**>(out), count);
}

}  // extern "C"
