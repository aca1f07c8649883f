// The drawing model as JSON, for "jwc dump".
#ifndef JWKEYS_TOOLS_JWC_DUMP_H_
#define JWKEYS_TOOLS_JWC_DUMP_H_

#include <nlohmann/json.hpp>
#include <string>

#include "jwwgaibu/jwwgaibu.h"

namespace jwkeys {

// Every public field of jg under its own name, in declaration order; records
// with their fields under their own names. Arrays hold only their valid
// entries (the count beside them, not the capacity). Mojisyu lists text
// kinds 1 to 10 and RGB values 1 to 356, so entry k of the JSON array is
// entry k + 1 of the model. IPoints is an object keyed by point number that
// holds the points given (flg set). Texts are UTF-8.
nlohmann::ordered_json DrawingToJson(const TJGdata& jg);

// The record the order entry en refers to, as DrawingToJson writes it in
// its array; null when en refers to no entity.
nlohmann::ordered_json EntityToJson(const TJGdata& jg, const TJwwEntNo& en);

// Renders j with one member per line. A member that holds only records (an
// array of records, IPoints) gets one record per line; every other value,
// a record or an array of plain values, stays on a single line. Ends with a
// line break.
std::string FormatJson(const nlohmann::ordered_json& j);

}  // namespace jwkeys

#endif  // JWKEYS_TOOLS_JWC_DUMP_H_
