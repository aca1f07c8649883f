#include "play/temp_file.h"

#include <algorithm>
#include <cmath>

#include "jwwgaibu/geometry.h"
#include "jwwgaibu/kinds.h"
#include "myfunc/myfunc.h"

namespace jwkeys {

namespace {

// code and the numbers in the file's form, a blank before each.
std::u16string Line(std::u16string code, std::initializer_list<double> numbers) {
  for (double v : numbers) code += u" " + FloatToFileText(v);
  return code;
}

}  // namespace

std::u16string JwCadTitle(const std::u16string& path) {
  const std::size_t slash = path.find_last_of(u"\\/");
  std::u16string name = slash == std::u16string::npos ? path : path.substr(slash + 1);
  return (name.empty() ? u"無題" : name) + u" - jw_win";
}

bool EntityInside(const TJGdata& jg, const TJwwEntNo& en, const Area& area) {
  const double x1 = std::min(area.x1, area.x2), x2 = std::max(area.x1, area.x2);
  const double y1 = std::min(area.y1, area.y2), y2 = std::max(area.y1, area.y2);
  std::vector<Pt> pts = KeyPoints(jg, en);
  return !pts.empty() && std::all_of(pts.begin(), pts.end(), [&](Pt p) {
    return p.x >= x1 && p.x <= x2 && p.y >= y1 && p.y <= y2;
  });
}

void KeepInside(TJGdata& jg, const Area& area) {
  std::vector<TJwwEntNo> kept;
  jg.ForEachEntry([&](const TJwwEntNo& e) {
    if (EntityInside(jg, e, area)) kept.push_back(e);
  });
  std::copy(kept.begin(), kept.end(), jg.EntNo.begin());
  jg.EntN = static_cast<Integer>(kept.size());
}

namespace {

double SegmentDistance(Pt p, Pt a, Pt b) {
  const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// How far p lies from en when the mark takes en; -1 when it does not.
double PickDistance(const TJGdata& jg, const TJwwEntNo& en, std::u16string_view mark, Pt p) {
  const Integer picks = PointMarkNumber(mark);
  if (picks == kMarkLine && en.yn == kEntLine) {
    if (auto* l = jg.Record<TJwwEntLine>(en))
      return SegmentDistance(p, {l->x1, l->y1}, {l->x2, l->y2});
  } else if (picks == kMarkCircle && en.yn == kEntCircle) {
    if (auto* c = jg.Record<TJwwEntCircle>(en))
      return std::abs(std::hypot(p.x - c->cx, p.y - c->cy) - c->cr);
  } else if (picks == kMarkCircle && en.yn == kEntArc) {
    // By the points along it, as the area test sees an arc.
    std::vector<Pt> pts = KeyPoints(jg, en);
    double best = -1;
    for (std::size_t i = 1; i < pts.size(); ++i) {
      const double d = SegmentDistance(p, pts[i - 1], pts[i]);
      if (best < 0 || d < best) best = d;
    }
    return best;
  } else if (picks == kMarkText && en.yn == kEntText) {
    if (auto* t = jg.Record<TJwwEntText>(en)) return std::hypot(p.x - t->x1, p.y - t->y1);
  }
  return -1;
}

// Without #zz Jw_cad writes no "z1".."z5" lines: the flags of the
// selected entities are cleared in this model of the selection only.
void ClearAttributeFlags(TJGdata& jg) {
  jg.ForEachEntity([](EntKind, auto& record) { record.att.Attr = 0; });
}

}  // namespace

const TJwwEntNo* NearestEntity(const TJGdata& drawing, std::u16string_view mark, Pt p) {
  const TJwwEntNo* best = nullptr;
  double best_distance = 0;
  drawing.ForEachEntry([&](const TJwwEntNo& e) {
    const double d = PickDistance(drawing, e, mark, p);
    if (d >= 0 && (best == nullptr || d < best_distance)) {
      best = &e;
      best_distance = d;
    }
  });
  return best;
}

namespace {

int Fill(TJGdata& jg, const TJGdata& drawing, const TempContent& content, bool hq) {
  jg.S_Init();
  if (hq) jg.SendMem(u"hq");
  if (content.file_line) jg.SendMem(u"file=" + content.drawing_name);
  if (content.axis_angle) jg.SendAxisAngleLine();
  if (content.scales) jg.SendGroupScalesLine();
  if (content.paper_size) jg.SendPaperSizeLine();
  if (content.text_sizes) jg.SendTextSizeLines();
  if (content.area) jg.S_Area();
  if (content.layers) jg.SendLayerLines();
  const bool widths = jg.WidF;
  jg.WidF = widths && content.widths;
  if (!content.attributes) ClearAttributeFlags(jg);
  for (const TempPick& pick : content.picks) {
    const std::u16string code = u"hp" + FromUtf8(std::to_string(pick.number)) + pick.mark;
    jg.SendMem(Line(code, {pick.at.x, pick.at.y}));
    if (PointMarkNumber(pick.mark) < kMarkLine) continue;  // picks no entity
    // The entity picked, by the same order-list entry in jg (both models
    // hold the same drawing).
    const TJwwEntNo* picked = NearestEntity(drawing, pick.mark, pick.at);
    if (picked == nullptr || jg.EntNo.empty()) continue;
    const std::vector<TJwwEntNo> order = jg.EntNo;
    const Integer count = jg.EntN;
    jg.EntNo[0] = *picked;
    jg.EntN = 1;
    if (!content.attributes) ClearAttributeFlags(jg);
    jg.SendMem(u"h" + code);
    jg.S_EntAllAsStored();
    jg.EntNo = order;
    jg.EntN = count;
  }
  const int selected = content.entities ? static_cast<int>(jg.EntryCount()) : 0;
  if (content.entities) jg.S_EntAllAsStored();
  jg.WidF = widths;
  return selected;
}

}  // namespace

int FillTempFile(TJGdata& jg, const TJGdata& drawing, const TempContent& content) {
  return Fill(jg, drawing, content, true);
}

void NoteDrawingPart(std::u16string_view line, DrawingParts& parts) {
  const std::size_t end = line.find_first_of(u" \t");
  const std::u16string_view code = line.substr(0, end);
  const bool valued = end != std::u16string_view::npos;
  const auto hex_then = [&](std::u16string_view start) {
    return code.size() == start.size() + 1 && code.starts_with(start) &&
           std::u16string_view(u"0123456789abcdefABCDEF").find(code.back()) !=
               std::u16string_view::npos;
  };
  if (line.starts_with(u"file=")) parts.file_line = true;
  if (code == u"hk") parts.axis_angle = true;
  if (code == u"hs") parts.scales = true;
  if (code == u"hzs") parts.paper_size = true;
  if (code == u"hcw" || code == u"hch" || code == u"hcd" || code == u"hcc") parts.text_sizes = true;
  if (code == u"hn") parts.area = true;
  if (code.starts_with(u"lgn") || code.starts_with(u"lyn") ||
      (valued && (hex_then(u"lg") || hex_then(u"ly")))) {
    parts.layers = true;
  }
}

void FillDrawingFile(TJGdata& jg, const DrawingParts& had) {
  TempContent all;
  all.drawing_name = jg.ZumenFile;
  all.file_line = had.file_line;
  all.axis_angle = had.axis_angle;
  all.scales = had.scales;
  all.paper_size = had.paper_size;
  all.text_sizes = had.text_sizes;
  all.area = had.area;
  all.layers = had.layers;
  all.entities = all.attributes = all.widths = true;
  Fill(jg, jg, all, false);
}

}  // namespace jwkeys
