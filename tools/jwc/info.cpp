#include "tools/jwc/info.h"

#include <array>
#include <map>

#include "jwwgaibu/kinds.h"
#include "myfunc/myfunc.h"
#include "tools/jwc/output.h"

namespace jwkeys {

namespace {

// The attributes of the entity an order entry refers to, or null when the
// entry points outside its array.
const TJwwEntAttr* AttrOf(const TJGdata& jg, const TJwwEntNo& e) {
  const TJwwEntAttr* att = nullptr;
  jg.VisitEntity(e, [&att](EntKind, const auto& record) { att = &record.att; });
  return att;
}

std::string NameAt(const std::vector<std::u16string>& names, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= names.size()) return "\"\"";
  return "\"" + EscapeControls(names[static_cast<std::size_t>(index)]) + "\"";
}

}  // namespace

std::string KindName(Integer kind) {
  if (const EntKindRow* row = FindEntKind(kind)) return std::string(row->name);
  return "kind " + std::to_string(kind);
}

std::string LayerLabel(Integer group, Integer layer) {
  if (group >= 0 && group <= 15 && layer >= 0 && layer <= 15)
    return ToUtf8(IntToHexText(group) + u"-" + IntToHexText(layer));
  return std::to_string(group) + "-" + std::to_string(layer);
}

std::string InfoReport(const TJGdata& jg, std::u16string_view path, std::string_view encoding,
                       const ReadReport& lines) {
  std::string r;
  r += "file: " + EscapeControls(path) + "\n";
  r += "encoding: " + std::string(encoding) + "\n";
  // jwkeys looks for the window of an untitled drawing when the name is
  // empty: Jw_cad writes no "file=" line without #hf, and an empty one for a
  // drawing that was never saved.
  if (!jg.ZumenFile.empty()) {
    r += "drawing: " + EscapeControls(jg.ZumenFile) + "\n";
  } else if (lines.file_line) {
    r += "drawing: (empty file= line: a drawing never saved; jwkeys looks for 無題)\n";
  } else {
    r += "drawing: (no file= line; jwkeys looks for an untitled drawing, 無題)\n";
  }

  // Counted in flat tables for the kinds and layers a file can hold, in maps
  // for any other value a program may have stored; then merged in order.
  std::map<Integer, int> per_kind;
  std::map<std::pair<Integer, Integer>, int> per_layer;
  std::array<int, 16> kinds{};
  std::array<int, 256> layers{};
  const std::size_t count = jg.EntryCount();
  jg.ForEachEntry([&](const TJwwEntNo& e) {
    if (e.yn >= 0 && e.yn < 16) {
      ++kinds[static_cast<std::size_t>(e.yn)];
    } else {
      ++per_kind[e.yn];
    }
    if (const TJwwEntAttr* att = AttrOf(jg, e)) {
      if (att->LGrp >= 0 && att->LGrp < 16 && att->Lay >= 0 && att->Lay < 16) {
        ++layers[static_cast<std::size_t>(att->LGrp * 16 + att->Lay)];
      } else {
        ++per_layer[{att->LGrp, att->Lay}];
      }
    }
  });
  for (Integer k = 0; k < 16; ++k) {
    if (kinds[static_cast<std::size_t>(k)] > 0) per_kind[k] = kinds[static_cast<std::size_t>(k)];
  }
  for (Integer k = 0; k < 256; ++k) {
    if (layers[static_cast<std::size_t>(k)] > 0) {
      per_layer[{k / 16, k % 16}] = layers[static_cast<std::size_t>(k)];
    }
  }
  r += "entities: " + std::to_string(count) + "\n";
  for (const auto& [kind, n] : per_kind) {
    r += "  " + KindName(kind) + ": " + std::to_string(n) + "\n";
  }

  std::string points;
  int given = 0;
  for (std::size_t k = 1; k < jg.IPoints.size(); ++k) {
    const TJwwIndPoint& p = jg.IPoints[k];
    if (!p.flg) continue;
    ++given;
    points += "  " + std::to_string(k) + ": " + Num(p.x) + " " + Num(p.y);
    if (p.sta >= 1 && p.sta < static_cast<Integer>(kPointMarks.size())) {
      points += " " + ToUtf8(kPointMarks[static_cast<std::size_t>(p.sta)]);
    }
    points += "\n";
  }
  r += "indicated points: " + std::to_string(given) + "\n" + points;

  r += "layers in use: " + std::to_string(per_layer.size()) + "\n";
  for (const auto& [layer, n] : per_layer) {
    auto [g, l] = layer;
    bool in_range = g >= 0 && g <= 15 && l >= 0 && l <= 15;
    r += "  " + LayerLabel(g, l) + " " + NameAt(jg.LGrpName, in_range ? g : -1) + " " +
         NameAt(jg.LayName, in_range ? g * 16 + l : -1) + ": " + std::to_string(n) +
         (n == 1 ? " entity\n" : " entities\n");
  }
  r += "area: " + Num(jg.AreaX1) + " " + Num(jg.AreaY1) + " " + Num(jg.AreaX2) + " " +
       Num(jg.AreaY2) + "\n";

  r += "lines not read: " + std::to_string(lines.unread) + "\n";
  for (const UnreadCode& u : lines.by_code) {
    r += "  " + (u.code.empty() ? std::string("(numbers)") : EscapeControls(u.code)) + ": " +
         std::to_string(u.count) + (u.count == 1 ? " (line " : " (first on line ") +
         std::to_string(u.first_line) + ")\n";
  }
  if (lines.other_codes > 0) {
    r += "  (other first fields): " + std::to_string(lines.other_codes) + "\n";
  }
  return r;
}

}  // namespace jwkeys
