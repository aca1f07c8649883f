#include "tools/jwc/diff_report.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <utility>

#include "jwwgaibu/geometry.h"
#include "myfunc/myfunc.h"
#include "svg/svg.h"
#include "tools/jwc/dump.h"
#include "tools/jwc/info.h"

namespace jwkeys {

namespace {

using Json = nlohmann::ordered_json;

std::string Value(const Json& v) {
  if (v.is_number_float()) return Num(v.get<double>());
  if (v.is_string()) return "\"" + EscapeControls(FromUtf8(v.get<std::string>())) + "\"";
  return v.dump();
}

std::string Attributes(const Json& att) {
  std::string s = "layer " + LayerLabel(att.value("LGrp", 0), att.value("Lay", 0));
  for (const char* name : {"Col", "Ltp", "Wid", "Attr", "IPNo"}) {
    const int v = att.value(name, 0);
    const bool always = name[0] != 'A' && name[0] != 'I';
    if (always || v != 0) s += std::string(", ") + name + " " + std::to_string(v);
  }
  return s;
}

// The values of a record, then its attributes in brackets.
std::string Values(const Json& record) {
  std::string s;
  for (auto it = record.begin(); it != record.end(); ++it) {
    if (it.key() == "att" || it.key() == "CrvNo") continue;
    if (!s.empty()) s += " ";
    s += it.key() + "=" + (it.value().is_object() ? "(" + Values(it.value()) + ")" : Value(*it));
  }
  if (record.contains("att")) s += (s.empty() ? "[" : " [") + Attributes(record["att"]) + "]";
  return s;
}

// One unit after "  label: ": an entity on the line, or a polyline's count
// with its pieces below, indented.
void Unit(std::string& out, const TJGdata& jg, const DiffUnit& u, std::string_view label,
          Lang lang) {
  out += "  " + std::string(label) + ": ";
  if (!u.polyline) {
    out += DescribeEntity(jg, jg.EntNo[u.entries.front()]) + "\n";
    return;
  }
  const std::string n = std::to_string(u.entries.size());
  out += lang == Lang::kJapanese ? "連続線（" + n + " 本）\n" : "polyline of " + n + " pieces\n";
  for (std::size_t e : u.entries) out += "    " + DescribeEntity(jg, jg.EntNo[e]) + "\n";
}

void Units(std::string& out, const TJGdata& jg, const std::vector<DiffUnit>& units,
           std::string_view label, Lang lang) {
  for (const DiffUnit& u : units) Unit(out, jg, u, label, lang);
}

// The attributes of a record; a dimension's are those of its line.
Json AttributesOf(const Json& record) {
  if (record.contains("att")) return record["att"];
  if (record.contains("lin") && record["lin"].contains("att")) return record["lin"]["att"];
  return Json();
}

Json FirstRecord(const TJGdata& jg, const DiffUnit& u) {
  return EntityToJson(jg, jg.EntNo[u.entries.front()]);
}

EntityBox UnitBox(const TJGdata& jg, const DiffUnit& u) {
  EntityBox box;
  for (std::size_t e : u.entries) box.Add(BoxOf(jg, jg.EntNo[e]));
  return box;
}

bool SameBox(const EntityBox& a, const EntityBox& b, double tolerance) {
  if (a.empty || b.empty) return a.empty && b.empty;
  return std::abs(a.min_x - b.min_x) <= tolerance && std::abs(a.min_y - b.min_y) <= tolerance &&
         std::abs(a.max_x - b.max_x) <= tolerance && std::abs(a.max_y - b.max_y) <= tolerance;
}

// How far apart two boxes are: their centres' distance plus the change of
// their sides; infinite when a side is not a finite number.
double BoxDistance(const EntityBox& a, const EntityBox& b) {
  const double d = std::hypot((a.min_x + a.max_x - b.min_x - b.max_x) / 2,
                              (a.min_y + a.max_y - b.min_y - b.max_y) / 2) +
                   std::abs((a.max_x - a.min_x) - (b.max_x - b.min_x)) +
                   std::abs((a.max_y - a.min_y) - (b.max_y - b.min_y));
  return std::isfinite(d) ? d : std::numeric_limits<double>::infinity();
}

std::string LayerOf(const Json& record) {
  const Json att = AttributesOf(record);
  return att.is_object() ? LayerLabel(att.value("LGrp", 0), att.value("Lay", 0)) : "";
}

Json UnitJson(const TJGdata& jg, const DiffUnit& u) {
  Json j;
  const Json first = FirstRecord(jg, u);
  j["kind"] = u.polyline ? "polyline" : KindName(jg.EntNo[u.entries.front()].yn);
  j["layer"] = LayerOf(first);
  if (!u.polyline) {
    j["entity"] = first;
    return j;
  }
  j["pieces"] = Json::array();
  for (std::size_t e : u.entries) j["pieces"].push_back(EntityToJson(jg, jg.EntNo[e]));
  return j;
}

}  // namespace

std::string DescribeEntity(const TJGdata& jg, const TJwwEntNo& en) {
  const Json record = EntityToJson(jg, en);
  if (record.is_null()) return KindName(en.yn) + " (no such entity: " + std::to_string(en.no) + ")";
  return KindName(en.yn) + " " + Values(record);
}

std::string DiffReport(const TJGdata& expected, const TJGdata& actual, const DrawingDiff& diff,
                       Lang lang) {
  const std::string missing = std::to_string(diff.missing.size());
  const std::string extra = std::to_string(diff.extra.size());
  const std::string matched = std::to_string(diff.matched);
  const std::string tolerance = Num(diff.tolerance);
  const bool ja = lang == Lang::kJapanese;
  std::string out = ja ? "図面: 足りない " + missing + "、余分 " + extra + "、一致 " + matched +
                             "（許容差 " + tolerance + "）\n"
                       : "drawing: " + missing + " missing, " + extra + " extra, " + matched +
                             " matched (tolerance " + tolerance + ")\n";
  Units(out, expected, diff.missing, ja ? "足りない" : "missing", lang);
  Units(out, actual, diff.extra, ja ? "余分" : "extra", lang);
  return out;
}

std::string DiffPicture(const TJGdata& expected, const TJGdata& actual, const DrawingDiff& diff,
                        std::u16string_view title, Lang lang, DiffWords words) {
  std::vector<std::size_t> missing, extra;
  for (const DiffUnit& u : diff.missing)
    missing.insert(missing.end(), u.entries.begin(), u.entries.end());
  for (const DiffUnit& u : diff.extra)
    extra.insert(extra.end(), u.entries.begin(), u.entries.end());
  const bool ja = lang == Lang::kJapanese;
  const bool test = words == DiffWords::kTest;
  const char* base = test ? (ja ? "期待する図面" : "expected") : (ja ? "元の図面" : "before");
  const char* gone = test ? (ja ? "足りない" : "missing") : (ja ? "削除" : "removed");
  const char* more = test ? (ja ? "余分" : "extra") : (ja ? "追加" : "added");
  return DrawingsToSvg({{&expected, kSvgGrey, base, nullptr},
                        {&expected, kSvgRed, gone, &missing},
                        {&actual, kSvgBlue, more, &extra}},
                       title);
}

Revision PairChanges(const TJGdata& a, const TJGdata& b, const DrawingDiff& diff) {
  struct Side {
    Json attributes;
    EntityBox box;
    bool paired = false;
  };
  auto sides = [](const TJGdata& jg, const std::vector<DiffUnit>& units) {
    std::vector<Side> out;
    for (const DiffUnit& u : units)
      out.push_back({AttributesOf(FirstRecord(jg, u)), UnitBox(jg, u)});
    return out;
  };
  std::vector<Side> removed = sides(a, diff.missing);
  std::vector<Side> added = sides(b, diff.extra);
  using Key = std::pair<int, bool>;
  std::map<Key, std::vector<std::size_t>> removed_by_kind, added_by_kind;
  for (std::size_t i = 0; i < diff.missing.size(); ++i)
    removed_by_kind[{static_cast<int>(diff.missing[i].kind), diff.missing[i].polyline}].push_back(
        i);
  for (std::size_t i = 0; i < diff.extra.size(); ++i)
    added_by_kind[{static_cast<int>(diff.extra[i].kind), diff.extra[i].polyline}].push_back(i);
  struct Candidate {
    double distance;
    std::size_t from, to;
  };
  std::vector<Candidate> candidates;
  for (const auto& [key, froms] : removed_by_kind) {
    auto tos = added_by_kind.find(key);
    if (tos == added_by_kind.end() || froms.size() * tos->second.size() > kMaxPairings) continue;
    for (std::size_t f : froms) {
      for (std::size_t t : tos->second) {
        if (removed[f].attributes == added[t].attributes ||
            SameBox(removed[f].box, added[t].box, diff.tolerance)) {
          candidates.push_back({BoxDistance(removed[f].box, added[t].box), f, t});
        }
      }
    }
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& x, const Candidate& y) { return x.distance < y.distance; });
  std::vector<std::optional<std::size_t>> pair_of(removed.size());
  for (const Candidate& c : candidates) {
    if (removed[c.from].paired || added[c.to].paired) continue;
    removed[c.from].paired = added[c.to].paired = true;
    pair_of[c.from] = c.to;
  }
  Revision revision;
  for (std::size_t i = 0; i < removed.size(); ++i) {
    if (pair_of[i]) {
      revision.changed.push_back({diff.missing[i], diff.extra[*pair_of[i]]});
    } else {
      revision.removed.push_back(diff.missing[i]);
    }
  }
  for (std::size_t i = 0; i < added.size(); ++i) {
    if (!added[i].paired) revision.added.push_back(diff.extra[i]);
  }
  return revision;
}

std::string RevisionReport(const TJGdata& a, const TJGdata& b, const Revision& revision,
                           const DrawingDiff& diff, Lang lang) {
  const bool ja = lang == Lang::kJapanese;
  const std::string unchanged = std::to_string(diff.matched);
  const std::string tolerance = Num(diff.tolerance);
  if (diff.Same()) {
    return ja ? "同じ図面です（一致 " + unchanged + "、許容差 " + tolerance + "）\n"
              : "same: " + unchanged + " matched (tolerance " + tolerance + ")\n";
  }
  const std::string removed = std::to_string(revision.removed.size());
  const std::string added = std::to_string(revision.added.size());
  const std::string changed = std::to_string(revision.changed.size());
  std::string out = ja ? "削除 " + removed + "、追加 " + added + "、変更 " + changed +
                             "、変更なし " + unchanged + "（許容差 " + tolerance + "）\n"
                       : removed + " removed, " + added + " added, " + changed + " changed, " +
                             unchanged + " unchanged (tolerance " + tolerance + ")\n";
  Units(out, a, revision.removed, ja ? "削除" : "removed", lang);
  Units(out, b, revision.added, ja ? "追加" : "added", lang);
  for (const Revision::Change& c : revision.changed) {
    Unit(out, a, c.from, ja ? "変更前" : "changed", lang);
    Unit(out, b, c.to, ja ? "変更後" : "     to", lang);
  }
  return out;
}

Json RevisionJson(const TJGdata& a, const TJGdata& b, const Revision& revision,
                  const DrawingDiff& diff) {
  Json j;
  j["same"] = diff.Same();
  j["tolerance"] = diff.tolerance;
  j["unchanged"] = diff.matched;
  j["removed"] = Json::array();
  for (const DiffUnit& u : revision.removed) j["removed"].push_back(UnitJson(a, u));
  j["added"] = Json::array();
  for (const DiffUnit& u : revision.added) j["added"].push_back(UnitJson(b, u));
  j["changed"] = Json::array();
  for (const Revision::Change& c : revision.changed) {
    Json to = UnitJson(b, c.to);
    Json change;
    change["kind"] = to["kind"];
    change["layer"] = to["layer"];
    change["from"] = UnitJson(a, c.from);
    change["to"] = std::move(to);
    j["changed"].push_back(std::move(change));
  }
  return j;
}

}  // namespace jwkeys
