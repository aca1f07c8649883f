// The line table: which row takes a line of the exchange file, by its first
// field and number of fields. The reader stores by the row (reader.cpp);
// TJGdata::TakesLine and the report of the lines not read ask the same
// table. Internal to the library.
#ifndef JWKEYS_JWWGAIBU_LINE_TABLE_H_
#define JWKEYS_JWWGAIBU_LINE_TABLE_H_

#include <cstdint>
#include <string_view>
#include <utility>

#include "jwwgaibu/jwwgaibu.h"
#include "jwwgaibu/line_fields.h"

namespace jwkeys {

// The rows, in groups: settings, attributes, entities with a code, and last
// the line of four numbers. RowOf tries the entity rows first, then the
// settings, then the attributes, each group in this order, and the line last.
enum class LineRow : std::uint8_t {
  kNone,     // no row takes the line: it changes nothing
  kNoPoint,  // "hp" numbered outside 1 to 99: no row, and no line either
  kBlank,    // no field at all: nothing to take
  // Settings and names.
  kFile,        // "file=" anywhere in a first field that took the rest
  kAxisAngle,   // hk, 2 fields or more
  kGroupScale,  // hs, 17 or more
  kPaperSize,   // hzs, 3 or more
  kTextSizes,   // hcw hch hcd hcc, 11 or more
  kZusun,       // bz
  kArea,        // hn, 5 or more
  kRgb,         // hrgb, 9 or more
  kGroupName,   // lgn...
  kLayerName,   // lyn...
  // Attributes, polylines and indicated points.
  kGroup,         // lg...
  kLayer,         // ly...
  kColour,        // lc...
  kLineType,      // lt...
  kWidth,         // lw...
  kFont,          // cn$...
  kTextKind,      // cn...
  kTextBase,      // cc...
  kFlag,          // z1 .. z5
  kPointColour,   // pn...
  kPolyline,      // pl
  kDimension,     // msg
  kDimensionEnd,  // #
  kIndicated,     // hp, a number 1 to 99 (and a mark), 3 fields or more
  kPointOfNext,   // hhp...
  // Entities with a code.
  kCircle,    // ci, 4 fields
  kArc,       // ci, 8 or more
  kText,      // one of the ten text codes, 6 or more
  kPoint,     // pt, 3
  kMark,      // pt, 6 or more
  kBlock,     // BL, 4 or more
  kSolid,     // sl, 5, 7, or 9 and more
  kArcSolid,  // sc se so sg, 9 or more
  kLine,      // any line of exactly four fields that no row above takes
};

// Whether the reader takes a line of this row: it stores or changes something.
inline bool Takes(LineRow row) { return row > LineRow::kBlank; }

// The row of a line that cannot have a code (BasicLineFields::MayHaveCode):
// four fields make a line, anything else nothing.
inline LineRow RowOfUncoded(int n) { return n == 4 ? LineRow::kLine : LineRow::kNone; }

// The row that takes the line split into f. The answer depends on the
// fields alone, never on the model's state.
LineRow RowOf(const BasicLineFields<char16_t>& f);

// The number and mark of an indicated point's first field ("hp", the
// number, maybe a mark): the number is the text between "hp" and the last
// of the marks "-", "ln", "ci", "ch" found (looked for in this order), else
// everything after "hp"; the mark is 1 to 4 in that order, 0 for none.
std::pair<Integer, Integer> IndicatedPointNumber(std::u16string_view code);

// Adds line number `number` (from 1), which no row took, to *report under
// its first field `code`: "hq" (which Jw_cad writes first) is left out, a
// first field that begins with a number counts as "", and a long one is cut
// as ReadReport tells.
void CountUnread(std::u16string_view code, std::int64_t number, ReadReport* report);

}  // namespace jwkeys

#endif  // JWKEYS_JWWGAIBU_LINE_TABLE_H_
