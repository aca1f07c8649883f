// The summary "jwc info" prints for an exchange file.
#ifndef JWKEYS_TOOLS_JWC_INFO_H_
#define JWKEYS_TOOLS_JWC_INFO_H_

#include <string>
#include <string_view>

#include "jwwgaibu/jwwgaibu.h"

namespace jwkeys {

// Display name of an entity kind 1..15 ("line", "solid sc", ...); "kind N"
// for any other number.
std::string KindName(Integer kind);

// A layer as jwc shows it: group and layer in hex, "0-0" .. "F-F"; "G-L" in
// decimal for numbers outside 0..15.
std::string LayerLabel(Integer group, Integer layer);

// Lines of "label: value": the file, its encoding, the drawing file (or why
// there is none: no "file=" line, or an empty one, as lines.file_line
// tells), the number of entities in total and per kind, the indicated
// points, the layers that carry entities with their group and layer names,
// the area, and last the lines the reader did not take, counted by their
// first field (lines: what the reader reported, TJGdata::LastRead).
std::string InfoReport(const TJGdata& jg, std::u16string_view path, std::string_view encoding,
                       const ReadReport& lines);

}  // namespace jwkeys

#endif  // JWKEYS_TOOLS_JWC_INFO_H_
