#include "svg/svg.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "jwwgaibu/geometry.h"
#include "jwwgaibu/tolerance.h"
#include "myfunc/myfunc.h"
#include "svg/svg_geometry.h"
#include "svg/xml_escape.h"

namespace jwkeys {

namespace {

constexpr double kPi = std::numbers::pi;

// Sizes on paper, in millimetres, of what the file gives no size for: a
// mark at scale factor 1 measures kMarkMm across, a point is a dot of radius
// kPointMm.
constexpr double kMarkMm = 3;
constexpr double kPointMm = 0.25;

// After the drawing's own font: Japanese fonts found on most systems, then
// whatever sans-serif font the renderer has.
constexpr char kFallbackFonts[] = "'MS Gothic', 'Noto Sans CJK JP', 'IPAGothic', sans-serif";

bool Finite(std::initializer_list<double> values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

double AngleOf(double dx, double dy) {
  return dx == 0 && dy == 0 ? 0 : std::atan2(dy, dx) * 180 / kPi;
}

// The four corners of the box a text covers, estimated from its sizes (on
// paper, times scale in the drawing): a full-width character is mw wide, a
// half-width one mw / 2, with md between characters; cc places the box
// around the base point.
std::vector<Pt> TextBox(const TJwwEntText& t, double scale) {
  const double mw = t.mw * scale, mh = t.mh * scale, md = t.md * scale;
  double width = 0;
  int n = 0;
  for (char16_t c : t.st) {
    if (c >= 0xDC00 && c <= 0xDFFF) continue;  // second half of a pair
    width += IsHankaku(std::u16string_view(&c, 1)) ? mw / 2 : mw;
    ++n;
  }
  if (n > 1) width += md * (n - 1);
  int cc = t.cc >= 0 && t.cc <= 8 ? t.cc : 0;
  double x0 = -width * (cc % 3) / 2, y0 = -mh * (cc / 3) / 2;
  double a = AngleOf(t.x2, t.y2) * kPi / 180, c = std::cos(a), s = std::sin(a);
  std::vector<Pt> pts;
  for (Pt q : {Pt{x0, y0}, Pt{x0 + width, y0}, Pt{x0 + width, y0 + mh}, Pt{x0, y0 + mh}}) {
    pts.push_back({t.x1 + q.x * c - q.y * s, t.y1 + q.x * s + q.y * c});
  }
  return pts;
}

// The path through pts in order, closed when close; empty when a point is
// not a finite number.
std::string PolygonPath(const std::vector<Pt>& pts, bool close) {
  PathData d;
  for (Pt p : pts) {
    if (!Finite({p.x, p.y})) return "";
    if (d.empty()) {
      d.MoveTo(p);
    } else {
      d.LineTo(p);
    }
  }
  if (close && !d.empty()) d.Close();
  return d.str();
}

// Calls visit for the order entries at the positions entries lists, or for
// all of them when it is null.
template <typename Visitor>
void ForEachDrawn(const TJGdata& jg, const std::vector<std::size_t>* entries, Visitor&& visit) {
  if (entries == nullptr) return jg.ForEachEntry(visit);
  const std::size_t n = jg.EntryCount();
  for (std::size_t i : *entries) {
    if (i < n) visit(jg.EntNo[i]);
  }
}

class SvgWriter {
 public:
  // colour, a "#rrggbb" text, paints every entity instead of its own
  // colours when it is not empty.
  // Only the order entries at entries are drawn when it is not null.
  explicit SvgWriter(const TJGdata& jg, std::string colour = "",
                     const std::vector<std::size_t>* entries = nullptr);
  // The box of every entity.
  EntityBox Measure();
  // The entities as SVG elements in drawing coordinates, hairlines hair wide.
  std::string Body(double hair);

 private:
  void AddBounds(const TJwwEntNo& e);
  // What an entity is drawn with beyond its key points: the boxes of texts,
  // the dots of points, the symbols of marks, the outlines of the circular
  // solids. False for the kinds drawn within their key points.
  template <typename T>
  bool AddDrawnExtent(EntKind, const T&) {
    return false;
  }
  bool AddDrawnExtent(EntKind, const TJwwEntText& t);
  bool AddDrawnExtent(EntKind, const TJwwEntPnt& p);
  bool AddDrawnExtent(EntKind, const TJwwEntMark& m);
  bool AddDrawnExtent(EntKind, const TJwwEntDim& d);
  bool AddDrawnExtent(EntKind kind, const TJwwEntSldC& s);
  bool AddDrawnExtent(EntKind kind, const TJwwEntSldD& s);
  void Draw(const TJwwEntNo& e);
  void DrawLine(const TJwwEntLine& l);
  void DrawPolyline(Integer crv);
  void DrawText(const TJwwEntText& t, double scale);
  // Drawing units per paper millimetre for an entity: the scale of its
  // layer group, or 1 when the file gives paper millimetres ("bz") or the
  // scale is no positive number.
  double PaperScale(const TJwwEntAttr& att) const;
  // The symbol of m, kMarkMm times its scale factor on paper; empty when a
  // value is not a finite number.
  MarkShape Mark(const TJwwEntMark& m) const;
  std::string Stroke(const TJwwEntAttr& att) const;
  void Path(const std::string& d, const std::string& attrs);
  std::string Paint(const std::string& own) const { return colour_.empty() ? own : colour_; }

  const TJGdata& jg_;
  const std::string colour_;
  const std::vector<std::size_t>* entries_;
  EntityBox bounds_;
  double hair_ = 1;
  std::string body_;
  // The lines of each curve not yet drawn, in array order.
  std::map<Integer, std::vector<const TJwwEntLine*>> curves_;
};

SvgWriter::SvgWriter(const TJGdata& jg, std::string colour, const std::vector<std::size_t>* entries)
    : jg_(jg), colour_(std::move(colour)), entries_(entries) {
  const auto n = std::min<std::size_t>(std::max<Integer>(jg.EntLineN, 0), jg.EntLine.size());
  for (std::size_t i = 0; i < n; ++i) {
    const TJwwEntLine& l = jg.EntLine[i];
    if (l.CrvNo != 0) curves_[l.CrvNo].push_back(&l);
  }
}

double SvgWriter::PaperScale(const TJwwEntAttr& att) const {
  if (jg_.Zusun || att.LGrp < 0 || att.LGrp >= 16) return 1.0;
  const double scale = jg_.LGrpScale[static_cast<std::size_t>(att.LGrp)];
  return scale > 0 && std::isfinite(scale) ? scale : 1.0;
}

MarkShape SvgWriter::Mark(const TJwwEntMark& m) const {
  const double size = kMarkMm * (SizeZero(m.bai) ? 1.0 : std::abs(m.bai)) * PaperScale(m.att);
  if (!Finite({m.px, m.py, size, m.ang})) return {};
  return MarkSymbol(m.cod, {m.px, m.py}, size, m.ang);
}

void SvgWriter::AddBounds(const TJwwEntNo& e) {
  bool drawn = false;
  jg_.VisitEntity(e,
                  [&](EntKind kind, const auto& record) { drawn = AddDrawnExtent(kind, record); });
  if (!drawn) AddFinite(bounds_, KeyPoints(jg_, e));
}

bool SvgWriter::AddDrawnExtent(EntKind, const TJwwEntText& t) {
  AddFinite(bounds_, TextBox(t, PaperScale(t.att)));
  return true;
}

bool SvgWriter::AddDrawnExtent(EntKind, const TJwwEntPnt& p) {
  const double r = kPointMm * PaperScale(p.att);
  AddFinite(bounds_, {{p.px - r, p.py - r}, {p.px + r, p.py + r}});
  return true;
}

bool SvgWriter::AddDrawnExtent(EntKind, const TJwwEntMark& m) {
  AddFinite(bounds_, Mark(m).extent);
  return true;
}

bool SvgWriter::AddDrawnExtent(EntKind, const TJwwEntDim& d) {
  AddFinite(bounds_, {{d.lin.x1, d.lin.y1}, {d.lin.x2, d.lin.y2}});
  AddFinite(bounds_, TextBox(d.txt, PaperScale(d.att)));
  return true;
}

bool SvgWriter::AddDrawnExtent(EntKind kind, const TJwwEntSldC& s) {
  std::vector<Pt> pts;
  CircularSolidPath(kind, s.cx, s.cy, s.cr, s.he, s.ka, s.sa, s.da, s.fl, 0, &pts);
  AddFinite(bounds_, pts);
  return true;
}

bool SvgWriter::AddDrawnExtent(EntKind kind, const TJwwEntSldD& s) {
  std::vector<Pt> pts;
  CircularSolidPath(kind, s.cx, s.cy, s.cr, s.he, s.ka, s.sa, s.da, 0, s.ri, &pts);
  AddFinite(bounds_, pts);
  return true;
}

std::string SvgWriter::Stroke(const TJwwEntAttr& att) const {
  double width = hair_;
  if (att.Wid > 0) width = std::max(width, att.Wid / 100.0 * PaperScale(att));
  std::string s = "stroke=\"" + Paint(ColourNumberHex(att.Col)) + "\" stroke-width=\"" +
                  SvgNumber(width) + "\"";
  // Dash patterns in hairlines: dotted, dashed and chain lines.
  static const std::map<Integer, std::vector<double>> kDashes = {{2, {2, 3}},
                                                                 {3, {6, 3}},
                                                                 {4, {12, 4}},
                                                                 {5, {14, 3, 2, 3}},
                                                                 {6, {24, 4, 3, 4}},
                                                                 {7, {14, 3, 2, 3, 2, 3}},
                                                                 {8, {24, 4, 3, 4, 3, 4}},
                                                                 {9, {1, 4}}};
  if (auto it = kDashes.find(att.Ltp); it != kDashes.end()) {
    s += " stroke-dasharray=\"";
    for (std::size_t i = 0; i < it->second.size(); ++i) {
      s += (i ? " " : "") + SvgNumber(it->second[i] * hair_);
    }
    s += "\"";
  }
  return s;
}

void SvgWriter::Path(const std::string& d, const std::string& attrs) {
  if (d.empty()) return;
  body_ += "<path d=\"" + d + "\" " + attrs + "/>\n";
}

void SvgWriter::DrawLine(const TJwwEntLine& l) {
  if (!Finite({l.x1, l.y1, l.x2, l.y2})) return;
  body_ += "<line x1=\"" + SvgNumber(l.x1) + "\" y1=\"" + SvgNumber(l.y1) + "\" x2=\"" +
           SvgNumber(l.x2) + "\" y2=\"" + SvgNumber(l.y2) + "\" " + Stroke(l.att) + "/>\n";
}

void SvgWriter::DrawPolyline(Integer crv) {
  const auto curve = curves_.find(crv);
  if (curve == curves_.end()) return;  // drawn already
  PathData d;
  const TJwwEntLine* first = nullptr;
  Pt end;
  for (const TJwwEntLine* l : curve->second) {
    if (!Finite({l->x1, l->y1, l->x2, l->y2})) continue;
    if (first == nullptr || l->x1 != end.x || l->y1 != end.y) d.MoveTo({l->x1, l->y1});
    d.LineTo({l->x2, l->y2});
    end = {l->x2, l->y2};
    if (first == nullptr) first = l;
  }
  curves_.erase(curve);
  if (first != nullptr) Path(d.str(), Stroke(first->att));
}

void SvgWriter::DrawText(const TJwwEntText& t, double scale) {
  if (!Finite({t.x1, t.y1, t.x2, t.y2, t.mw, t.mh, t.md}) || t.st.empty()) return;
  const double mw = t.mw * scale, md = t.md * scale;
  double mh = t.mh > 0 ? t.mh * scale : hair_ * 10;
  if (!Finite({mw, mh, md})) return;
  double sx = mw > 0 ? mw / mh : 1.0;
  int cc = t.cc >= 0 && t.cc <= 8 ? t.cc : 0;
  static const char* kAnchor[] = {"start", "middle", "end"};
  std::u16string font = t.fo;
  if (!font.empty() && font.front() == u'<') font.erase(0, 1);
  if (!font.empty() && font.back() == u'>') font.pop_back();
  bool italic = !font.empty() && font.back() == u'/';
  if (italic) font.pop_back();
  std::erase(font, u'\'');
  std::string s = "<text transform=\"translate(" + SvgNumber(t.x1) + " " + SvgNumber(t.y1) +
                  ") rotate(" + SvgNumber(AngleOf(t.x2, t.y2)) + ") scale(" + SvgNumber(sx) +
                  " -1)\" y=\"" + SvgNumber(mh * (cc / 3) / 2) + "\" font-size=\"" + SvgNumber(mh) +
                  "\" font-family=\"" + (font.empty() ? "" : "'" + XmlEscape(font) + "', ") +
                  kFallbackFonts + "\" text-anchor=\"" + kAnchor[cc % 3] + "\" fill=\"" +
                  Paint(ColourNumberHex(t.att.Col)) + "\" stroke=\"none\"";
  if (italic) s += " font-style=\"italic\"";
  if (md != 0) s += " letter-spacing=\"" + SvgNumber(md / sx) + "\"";
  body_ += s + ">" + XmlEscape(t.st) + "</text>\n";
}

void SvgWriter::Draw(const TJwwEntNo& e) {
  auto fill = [](const std::string& colour) {
    return "fill=\"" + colour + "\" stroke=\"" + colour + "\" stroke-width=\"0\"";
  };
  switch (e.yn) {
    case kEntLine:
      if (auto* l = jg_.Record<TJwwEntLine>(e)) {
        if (l->CrvNo != 0) {
          DrawPolyline(l->CrvNo);
        } else {
          DrawLine(*l);
        }
      }
      break;
    case kEntCircle:
      if (auto* c = jg_.Record<TJwwEntCircle>(e); c && Finite({c->cx, c->cy, c->cr})) {
        body_ += "<circle cx=\"" + SvgNumber(c->cx) + "\" cy=\"" + SvgNumber(c->cy) + "\" r=\"" +
                 SvgNumber(std::abs(c->cr)) + "\" " + Stroke(c->att) + "/>\n";
      }
      break;
    case kEntArc:
      if (auto* a = jg_.Record<TJwwEntArc>(e);
          a && Finite({a->cx, a->cy, a->cr, a->sa, a->ea, a->he, a->ka})) {
        const Ellipse el = EllipseOf(*a);
        PathData d;
        double sweep = ArcSweepDegrees(a->sa, a->ea);
        d.Arc(el, a->sa * kPi / 180, sweep * kPi / 180, true);
        if (sweep >= 360) d.Close();
        Path(d.str(), Stroke(a->att));
      }
      break;
    case kEntText:
      if (auto* t = jg_.Record<TJwwEntText>(e)) DrawText(*t, PaperScale(t->att));
      break;
    case kEntPoint:
      if (auto* p = jg_.Record<TJwwEntPnt>(e); p && Finite({p->px, p->py})) {
        body_ += "<circle cx=\"" + SvgNumber(p->px) + "\" cy=\"" + SvgNumber(p->py) + "\" r=\"" +
                 SvgNumber(kPointMm * PaperScale(p->att)) + "\" " +
                 fill(Paint(ColourNumberHex(p->att.Col))) + "/>\n";
      }
      break;
    case kEntMark:
      if (auto* m = jg_.Record<TJwwEntMark>(e)) {
        MarkShape shape = Mark(*m);
        std::string colour = Paint(ColourNumberHex(m->att.Col));
        std::string paint = shape.filled ? colour : shape.blanked ? "#ffffff" : "none";
        Path(shape.d, "fill=\"" + paint + "\" stroke=\"" + colour + "\" stroke-width=\"" +
                          SvgNumber(hair_) + "\"");
      }
      break;
    case kEntDim:
      if (auto* d = jg_.Record<TJwwEntDim>(e)) {
        DrawLine(d->lin);
        DrawText(d->txt, PaperScale(d->att));
      }
      break;
    case kEntBlock:
      if (auto* b = jg_.Record<TJwwEntBlk>(e); b && Finite({b->px, b->py})) {
        double s = hair_ * 4;
        PathData d;
        d.MoveTo({b->px - s, b->py});
        d.LineTo({b->px + s, b->py});
        d.MoveTo({b->px, b->py - s});
        d.LineTo({b->px, b->py + s});
        body_ += "<path d=\"" + d.str() + "\" " + Stroke(b->att) + "><title>" + XmlEscape(b->nam) +
                 "</title></path>\n";
      }
      break;
    case kEntSolid2:
      if (auto* s = jg_.Record<TJwwEntSld2>(e)) {
        Path(PolygonPath(KeyPoints(jg_, e), false),
             "stroke=\"" + Paint(SolidColourHex(s->att, s->Color)) + "\" stroke-width=\"" +
                 SvgNumber(hair_ * 2) + "\"");
      }
      break;
    case kEntSolid3:
      if (auto* s = jg_.Record<TJwwEntSld3>(e)) {
        Path(PolygonPath(KeyPoints(jg_, e), true), fill(Paint(SolidColourHex(s->att, s->Color))));
      }
      break;
    case kEntSolid4:
      if (auto* s = jg_.Record<TJwwEntSld4>(e)) {
        Path(PolygonPath(KeyPoints(jg_, e), true), fill(Paint(SolidColourHex(s->att, s->Color))));
      }
      break;
    case kEntSolidC:
    case kEntSolidE: {
      auto* s = jg_.Record<TJwwEntSldC>(e);
      if (!s || !Finite({s->cx, s->cy, s->cr, s->he, s->ka, s->sa, s->da})) break;
      std::vector<Pt> pts;
      std::string d =
          CircularSolidPath(e.yn, s->cx, s->cy, s->cr, s->he, s->ka, s->sa, s->da, s->fl, 0, &pts);
      std::string colour = Paint(SolidColourHex(s->att, s->Color));
      if (e.yn == kEntSolidC) {
        Path(d, fill(colour));
      } else {
        Path(d, "stroke=\"" + colour + "\" stroke-width=\"" + SvgNumber(hair_ * 3) + "\"");
      }
      break;
    }
    case kEntSolidO:
    case kEntSolidG: {
      auto* s = jg_.Record<TJwwEntSldD>(e);
      if (!s || !Finite({s->cx, s->cy, s->cr, s->he, s->ka, s->sa, s->da, s->ri})) break;
      std::vector<Pt> pts;
      std::string d =
          CircularSolidPath(e.yn, s->cx, s->cy, s->cr, s->he, s->ka, s->sa, s->da, 0, s->ri, &pts);
      Path(d, fill(Paint(SolidColourHex(s->att, s->Color))) + " fill-rule=\"evenodd\"");
      break;
    }
    default:
      break;
  }
}

EntityBox SvgWriter::Measure() {
  ForEachDrawn(jg_, entries_, [&](const TJwwEntNo& e) { AddBounds(e); });
  return bounds_;
}

std::string SvgWriter::Body(double hair) {
  hair_ = hair;
  body_.clear();
  ForEachDrawn(jg_, entries_, [&](const TJwwEntNo& e) { Draw(e); });
  return body_;
}

// The view around the box b: its corner, size and hairline width.
struct View {
  double x = 0, y = 0, w = 0, h = 0;
  double Hair() const { return std::max(w, h) / 1000; }
};

View ViewOf(EntityBox b) {
  if (b.empty) b = {0, 0, 100, 100, false};
  double w = b.max_x - b.min_x, h = b.max_y - b.min_y;
  double extent = std::max({w, h, 1e-9});
  double margin = extent * 0.05;
  // A flat drawing (one horizontal line) still gets some height.
  View v;
  v.w = std::max(w, extent * 0.01) + 2 * margin;
  v.h = std::max(h, extent * 0.01) + 2 * margin;
  v.x = b.min_x - margin - (v.w - w - 2 * margin) / 2;
  v.y = b.min_y - margin - (v.h - h - 2 * margin) / 2;
  return v;
}

// The document: title, white ground, body (drawing coordinates, flipped),
// then overlay (picture coordinates: y downwards from the view's top).
std::string Document(const View& v, std::u16string_view title, const std::string& body,
                     const std::string& overlay = "") {
  double px_w = 1000 * (v.w / std::max(v.w, v.h)), px_h = 1000 * (v.h / std::max(v.w, v.h));
  // The picture is drawn in drawing coordinates under scale(1 -1), so the
  // viewBox spans the flipped y range.
  std::string view =
      SvgNumber(v.x) + " " + SvgNumber(-(v.y + v.h)) + " " + SvgNumber(v.w) + " " + SvgNumber(v.h);
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + SvgNumber(std::round(px_w)) +
         "\" height=\"" + SvgNumber(std::round(px_h)) + "\" viewBox=\"" + view + "\">\n";
  out += "<title>" + XmlEscape(title) + "</title>\n";
  out += "<rect x=\"" + SvgNumber(v.x) + "\" y=\"" + SvgNumber(-(v.y + v.h)) + "\" width=\"" +
         SvgNumber(v.w) + "\" height=\"" + SvgNumber(v.h) + "\" fill=\"#ffffff\"/>\n";
  out +=
      "<g transform=\"scale(1 -1)\" fill=\"none\" stroke-linecap=\"round\" "
      "stroke-linejoin=\"round\">\n";
  out += body;
  out += "</g>\n" + overlay + "</svg>\n";
  return out;
}

}  // namespace

std::string DrawingToSvg(const TJGdata& jg) {
  SvgWriter writer(jg);
  const View v = ViewOf(writer.Measure());
  return Document(v, jg.ZumenFile, writer.Body(v.Hair()));
}

std::string DrawingsToSvg(const std::vector<SvgPart>& parts, std::u16string_view title) {
  std::vector<SvgWriter> writers;
  writers.reserve(parts.size());
  EntityBox all;
  for (const SvgPart& p : parts) {
    writers.emplace_back(*p.jg, p.colour, p.entries);
    all.Add(writers.back().Measure());
  }
  const View v = ViewOf(all);
  std::string body;
  for (std::size_t i = 0; i < parts.size(); ++i) body += writers[i].Body(v.Hair());
  // The legend in a band right of the view, so that it covers nothing of
  // the drawing: a swatch and the label of each part.
  const double size = v.h * 0.03;
  std::size_t longest = 0;
  for (const SvgPart& p : parts) longest = std::max(longest, FromUtf8(p.label).size());
  View wide = v;
  wide.w += size * (3 + static_cast<double>(longest));
  const double left = v.x + v.w + size * 0.5, top = -(v.y + v.h) + size;
  std::string legend;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const double y = top + static_cast<double>(i) * size * 1.5;
    legend += "<rect x=\"" + SvgNumber(left) + "\" y=\"" + SvgNumber(y) + "\" width=\"" +
              SvgNumber(size) + "\" height=\"" + SvgNumber(size) + "\" fill=\"" + parts[i].colour +
              "\"/>\n";
    legend += "<text x=\"" + SvgNumber(left + size * 1.5) + "\" y=\"" + SvgNumber(y + size * 0.85) +
              "\" font-size=\"" + SvgNumber(size) + "\" font-family=\"" + kFallbackFonts + "\">" +
              XmlEscape(FromUtf8(parts[i].label)) + "</text>\n";
  }
  return Document(wide, title, body, legend);
}

}  // namespace jwkeys
