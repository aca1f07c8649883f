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

// Lines of "label: value": the file, its encoding, the drawing file, the
// number of entities in total and per kind, the indicated points, the layers
// that carry entities with their group and layer names, and the area.
std::string InfoReport(const TJGdata& jg, std::u16string_view path, std::string_view encoding);

}  // namespace jwkeys

#endif  // JWKEYS_TOOLS_JWC_INFO_H_
