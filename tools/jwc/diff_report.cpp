#include "tools/jwc/diff_report.h"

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

void Units(std::string& out, const TJGdata& jg, const std::vector<DiffUnit>& units,
           std::string_view label, Lang lang) {
  for (const DiffUnit& u : units) {
    out += "  " + std::string(label) + ": ";
    if (!u.polyline) {
      out += DescribeEntity(jg, jg.EntNo[u.entries.front()]) + "\n";
      continue;
    }
    const std::string n = std::to_string(u.entries.size());
    out += lang == Lang::kJapanese ? "連続線（" + n + " 本）\n" : "polyline of " + n + " pieces\n";
    for (std::size_t e : u.entries) out += "    " + DescribeEntity(jg, jg.EntNo[e]) + "\n";
  }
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
                        std::u16string_view title, Lang lang) {
  std::vector<std::size_t> missing, extra;
  for (const DiffUnit& u : diff.missing)
    missing.insert(missing.end(), u.entries.begin(), u.entries.end());
  for (const DiffUnit& u : diff.extra)
    extra.insert(extra.end(), u.entries.begin(), u.entries.end());
  const bool ja = lang == Lang::kJapanese;
  return DrawingsToSvg({{&expected, kSvgGrey, ja ? "期待する図面" : "expected", nullptr},
                        {&expected, kSvgRed, ja ? "足りない" : "missing", &missing},
                        {&actual, kSvgBlue, ja ? "余分" : "extra", &extra}},
                       title);
}

}  // namespace jwkeys
