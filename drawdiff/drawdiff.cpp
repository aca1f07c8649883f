#include "drawdiff/drawdiff.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <unordered_map>

#include "drawdiff/signature.h"
#include "jwwgaibu/geometry.h"

namespace jwkeys {

namespace {

// The units of jg in EntNo order: a polyline where its first piece stands.
std::vector<DiffUnit> UnitsOf(const TJGdata& jg) {
  std::vector<DiffUnit> units;
  std::map<Integer, std::size_t> polylines;  // polyline number -> unit
  const std::size_t n = jg.EntN <= 0 ? 0 : std::min<std::size_t>(jg.EntN, jg.EntNo.size());
  for (std::size_t i = 0; i < n; ++i) {
    Integer curve = 0;
    const bool valid = jg.VisitEntity(jg.EntNo[i], [&curve](EntKind kind, const auto& record) {
      if constexpr (std::is_same_v<std::decay_t<decltype(record)>, TJwwEntLine>) {
        if (kind == kEntLine) curve = record.CrvNo;
      }
    });
    if (!valid) continue;
    if (curve != 0) {
      auto [at, added] = polylines.emplace(curve, units.size());
      if (!added) {
        units[at->second].entries.push_back(i);
        continue;
      }
    }
    units.push_back({static_cast<EntKind>(jg.EntNo[i].yn), {i}, curve != 0});
  }
  return units;
}

// A cell of the index: the kind (0 for a polyline) and the cell of the
// corner of the unit's box. Boxes that are not finite, or too far out for
// the cell numbers, share one cell per kind.
struct CellKey {
  Integer kind = 0;
  std::int64_t x = 0, y = 0;
  bool operator==(const CellKey&) const = default;
};

struct CellHash {
  std::size_t operator()(const CellKey& k) const {
    std::uint64_t h = static_cast<std::uint64_t>(k.kind) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<std::uint64_t>(k.x) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h ^= static_cast<std::uint64_t>(k.y) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return static_cast<std::size_t>(h);
  }
};

constexpr std::int64_t kFarCell = std::numeric_limits<std::int64_t>::min();

struct Placed {
  DiffUnit unit;
  Signature signature;
  CellKey cell;
};

std::vector<Placed> Place(const TJGdata& jg, double cell_size) {
  std::vector<Placed> placed;
  for (DiffUnit& u : UnitsOf(jg)) {
    EntityBox box;
    for (std::size_t entry : u.entries) box.Add(BoxOf(jg, jg.EntNo[entry]));
    CellKey key{u.polyline ? 0 : u.kind, kFarCell, kFarCell};
    const double x = std::floor(box.min_x / cell_size), y = std::floor(box.min_y / cell_size);
    if (std::abs(x) < 1e18 && std::abs(y) < 1e18) {  // false for NaN too
      key.x = static_cast<std::int64_t>(x);
      key.y = static_cast<std::int64_t>(y);
    }
    Signature s = SignatureOf(jg, u);
    placed.push_back({std::move(u), std::move(s), key});
  }
  return placed;
}

}  // namespace

double DiffTolerance(const TJGdata& expected, const TJGdata& actual, const DiffOptions& options) {
  if (options.tolerance) return *options.tolerance;
  EntityBox box = DrawingBox(expected);
  if (box.empty) box = DrawingBox(actual);
  const double extent = box.Extent();
  return options.relative * (extent > 0 && std::isfinite(extent) ? extent : 1.0);
}

DrawingDiff CompareDrawings(const TJGdata& expected, const TJGdata& actual,
                            const DiffOptions& options) {
  DrawingDiff diff;
  diff.tolerance = DiffTolerance(expected, actual, options);
  const double tolerance = std::isnan(diff.tolerance) ? 0 : std::abs(diff.tolerance);
  // Matching corners differ by at most twice the tolerance (a centre and a
  // radius each by one), so cells four tolerances wide and their neighbours
  // hold every candidate. Without a tolerance only equal corners match,
  // and they share a cell of any size.
  const double cell = tolerance > 0 && std::isfinite(tolerance * 4) ? tolerance * 4 : 1.0;
  std::vector<Placed> want = Place(expected, cell);
  std::vector<Placed> have = Place(actual, cell);

  std::unordered_map<CellKey, std::vector<std::size_t>, CellHash> index;
  for (std::size_t i = 0; i < have.size(); ++i) index[have[i].cell].push_back(i);
  std::vector<bool> used(have.size(), false);

  for (Placed& w : want) {
    std::size_t best = have.size();
    double best_gap = 0;
    auto look = [&](const CellKey& key) {
      auto it = index.find(key);
      if (it == index.end()) return;
      for (std::size_t i : it->second) {
        if (used[i]) continue;
        const double gap = Distance(w.signature, have[i].signature, tolerance);
        if (gap >= 0 && (best == have.size() || gap < best_gap)) {
          best = i;
          best_gap = gap;
        }
      }
    };
    if (w.cell.x == kFarCell) {
      look(w.cell);
    } else {
      for (std::int64_t dx = -1; dx <= 1; ++dx) {
        for (std::int64_t dy = -1; dy <= 1; ++dy) {
          look({w.cell.kind, w.cell.x + dx, w.cell.y + dy});
        }
      }
    }
    if (best == have.size()) {
      diff.missing.push_back(std::move(w.unit));
    } else {
      used[best] = true;
      ++diff.matched;
    }
  }
  for (std::size_t i = 0; i < have.size(); ++i) {
    if (!used[i]) diff.extra.push_back(std::move(have[i].unit));
  }
  return diff;
}

}  // namespace jwkeys
