// The entity kinds and the marks of indicated points as the tools show
// them: one table each, for the reader, the programs that report on a
// model and the tests.
#ifndef JWKEYS_JWWGAIBU_KINDS_H_
#define JWKEYS_JWWGAIBU_KINDS_H_

#include <array>
#include <cstdint>
#include <string_view>

#include "jwwgaibu/records.h"

namespace jwkeys {

// One entity kind (EntKind).
struct EntKindRow {
  EntKind kind;
  // The first field of the line that stores one: "" for a line (four
  // numbers alone), "ch" for a text of text number 0 (the others take the
  // other kTextCodes), "msg" for the line that opens a dimension.
  std::u16string_view code;
  // Its name in reports ("line", "block reference", "solid sl (2 corners)").
  std::string_view name;
  // The word a short count uses, in English and Japanese; every solid
  // shares "solid".
  std::string_view word;
  std::string_view word_ja;
};

inline constexpr std::array<EntKindRow, 15> kEntKinds = {{
    {kEntLine, u"", "line", "line", "線"},
    {kEntCircle, u"ci", "circle", "circle", "円"},
    {kEntArc, u"ci", "arc", "arc", "円弧"},
    {kEntText, u"ch", "text", "text", "文字"},
    {kEntPoint, u"pt", "point", "point", "点"},
    {kEntMark, u"pt", "mark", "mark", "記号"},
    {kEntDim, u"msg", "dimension", "dimension", "寸法"},
    {kEntBlock, u"BL", "block reference", "block", "ブロック"},
    {kEntSolid2, u"sl", "solid sl (2 corners)", "solid", "ソリッド"},
    {kEntSolid3, u"sl", "solid sl (3 corners)", "solid", "ソリッド"},
    {kEntSolid4, u"sl", "solid sl (4 corners)", "solid", "ソリッド"},
    {kEntSolidC, u"sc", "solid sc", "solid", "ソリッド"},
    {kEntSolidE, u"se", "solid se", "solid", "ソリッド"},
    {kEntSolidO, u"so", "solid so", "solid", "ソリッド"},
    {kEntSolidG, u"sg", "solid sg", "solid", "ソリッド"},
}};

// The row of kind, or null for a number that is no kind (outside 1..15).
constexpr const EntKindRow* FindEntKind(std::int32_t kind) {
  return kind >= 1 && kind <= 15 ? &kEntKinds[static_cast<std::size_t>(kind - 1)] : nullptr;
}

// The marks after the number of an indicated point ("hp3ln"), by the value
// TJwwIndPoint::sta keeps (a PointMark).
enum PointMark : std::int32_t {
  kMarkNone = 0,
  kMarkFromLast = 1,  // "-": a temporary line from the point before
  kMarkLine = 2,      // "ln": the line nearest the point
  kMarkCircle = 3,    // "ci": the circle or arc nearest the point
  kMarkText = 4,      // "ch": the text nearest the point
};
inline constexpr std::array<std::u16string_view, 5> kPointMarks = {u"", u"-", u"ln", u"ci", u"ch"};

// The sta value of mark, or -1 for none of kPointMarks.
constexpr std::int32_t PointMarkNumber(std::u16string_view mark) {
  for (std::size_t m = 0; m < kPointMarks.size(); ++m) {
    if (kPointMarks[m] == mark) return static_cast<std::int32_t>(m);
  }
  return -1;
}

}  // namespace jwkeys

#endif  // JWKEYS_JWWGAIBU_KINDS_H_
