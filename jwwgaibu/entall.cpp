// Bulk re-output: every stored entity back out as command lines, each after
// the attribute lines it needs.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "jwwgaibu/jwwgaibu.h"
#include "myfunc/myfunc.h"

namespace jwkeys {

namespace {

// An override of -1 selects the stored value; anything else is passed on.
Integer Pick(Integer override_value, Integer stored) {
  return override_value == -1 ? stored : override_value;
}

// Layer group and layer overrides apply only within 0..15.
Integer PickLayer(Integer override_value, Integer stored) {
  return (override_value >= 0 && override_value <= 15) ? override_value : stored;
}

void Layer(TJGdata& jg, Integer lgrp, Integer lay, const TJwwEntAttr& att) {
  jg.S_LGrp(PickLayer(lgrp, att.LGrp));
  jg.S_Lay(PickLayer(lay, att.Lay));
}

// Colour, line type and width of lines, circles, arcs and dimension lines.
void Pen(TJGdata& jg, Integer col, Integer ltp, Integer wid, const TJwwEntAttr& att) {
  jg.S_Col(Pick(col, att.Col), 0);
  jg.S_Ltp(Pick(ltp, att.Ltp), 0);
  jg.S_Wid(Pick(wid, att.Wid));
}

// Text kind, Mbs value and font of a text or dimension text. With a colour
// override the text goes out as kind 0 with its own sizes.
void TextStyle(TJGdata& jg, Integer tcol, Integer mbs, const TJwwEntText& t) {
  if (tcol == -1) {
    jg.S_Mjs(t.cn, t.mw, t.mh, t.md, t.att.Col, 0);
  } else {
    jg.S_Mjs(0, t.mw, t.mh, t.md, tcol, 0);
  }
  jg.S_Mbs(Pick(mbs, t.cc));
  jg.S_Font(t.fo);
}

// Colour 10 selects the RGB colour: the stored one, or rgb when overridden.
void SolidColour(TJGdata& jg, Integer col, Integer rgb, const TJwwEntAttr& att, Integer color) {
  if (col == -1) {
    if (att.Col == 10) {
      jg.S_SCol(color);
    } else {
      jg.S_Col(att.Col, 0);
    }
  } else if (col == 10) {
    jg.S_SCol(rgb);
  } else {
    jg.S_Col(col, 0);
  }
}

}  // namespace

// --- One writer per kind -------------------------------------------------------

void TJGdata::S_EntLine(const TJwwEntLine& e, Integer lgrp, Integer lay, Integer col, Integer ltp,
                        Integer wid) {
  Layer(*this, lgrp, lay, e.att);
  Pen(*this, col, ltp, wid, e.att);
  S_Attr(e.att.Attr);
  S_Line(e.x1, e.y1, e.x2, e.y2);
}

void TJGdata::S_EntCirc(const TJwwEntCircle& e, Integer lgrp, Integer lay, Integer col, Integer ltp,
                        Integer wid) {
  Layer(*this, lgrp, lay, e.att);
  Pen(*this, col, ltp, wid, e.att);
  S_Attr(e.att.Attr);
  S_Circle(e.cx, e.cy, e.cr);
}

void TJGdata::S_EntArc(const TJwwEntArc& e, Integer lgrp, Integer lay, Integer col, Integer ltp,
                       Integer wid) {
  Layer(*this, lgrp, lay, e.att);
  Pen(*this, col, ltp, wid, e.att);
  S_Attr(e.att.Attr);
  S_Arc(e.cx, e.cy, e.cr, e.sa, e.ea, e.he, e.ka);
}

void TJGdata::S_EntText(const TJwwEntText& e, Integer lgrp, Integer lay, Integer tcol,
                        Integer mbs) {
  Layer(*this, lgrp, lay, e.att);
  TextStyle(*this, tcol, mbs, e);
  S_Attr(e.att.Attr);
  S_Text(e.no, e.x1, e.y1, e.x2, e.y2, e.st);
}

void TJGdata::S_EntPnt(const TJwwEntPnt& e, Integer lgrp, Integer lay, Integer col, Integer wid) {
  Layer(*this, lgrp, lay, e.att);
  S_PCol(Pick(col, e.att.Col), 0);
  S_Wid(Pick(wid, e.att.Wid));
  S_Attr(e.att.Attr);
  S_Ten(e.px, e.py);
}

void TJGdata::S_EntMark(const TJwwEntMark& e, Integer lgrp, Integer lay, Integer col, Integer wid) {
  Layer(*this, lgrp, lay, e.att);
  S_PCol(Pick(col, e.att.Col), 0);
  S_Wid(Pick(wid, e.att.Wid));
  S_Attr(e.att.Attr);
  S_Mark(e.px, e.py, e.bai, e.ang, e.cod);
}

void TJGdata::S_EntDim(const TJwwEntDim& e, Integer lgrp, Integer lay, Integer col, Integer ltp,
                       Integer wid, Integer tcol, Integer mbs) {
  Layer(*this, lgrp, lay, e.att);
  Pen(*this, col, ltp, wid, e.lin.att);
  TextStyle(*this, tcol, mbs, e.txt);
  S_Attr(e.att.Attr);
  S_Dim(e.lin.x1, e.lin.y1, e.lin.x2, e.lin.y2, e.txt.x1, e.txt.y1, e.txt.x2, e.txt.y2, e.txt.st);
}

void TJGdata::S_EntSld2(const TJwwEntSld2& e, Integer lgrp, Integer lay, Integer col, Integer rgb,
                        Integer wid) {
  Layer(*this, lgrp, lay, e.att);
  SolidColour(*this, col, rgb, e.att, e.Color);
  S_Wid(Pick(wid, e.att.Wid));
  S_Attr(e.att.Attr);
  S_Solid2(e.x1, e.y1, e.x2, e.y2);
}

void TJGdata::S_EntSld3(const TJwwEntSld3& e, Integer lgrp, Integer lay, Integer col, Integer rgb) {
  Layer(*this, lgrp, lay, e.att);
  SolidColour(*this, col, rgb, e.att, e.Color);
  S_Attr(e.att.Attr);
  S_Solid3(e.x1, e.y1, e.x2, e.y2, e.x3, e.y3);
}

void TJGdata::S_EntSld4(const TJwwEntSld4& e, Integer lgrp, Integer lay, Integer col, Integer rgb) {
  Layer(*this, lgrp, lay, e.att);
  SolidColour(*this, col, rgb, e.att, e.Color);
  S_Attr(e.att.Attr);
  S_Solid4(e.x1, e.y1, e.x2, e.y2, e.x3, e.y3, e.x4, e.y4);
}

void TJGdata::S_EntSldC(const TJwwEntSldC& e, Integer lgrp, Integer lay, Integer col, Integer rgb) {
  Layer(*this, lgrp, lay, e.att);
  SolidColour(*this, col, rgb, e.att, e.Color);
  S_Attr(e.att.Attr);
  S_SolidC(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.fl);
}

void TJGdata::S_EntSldD(const TJwwEntSldC& e, Integer lgrp, Integer lay, Integer col, Integer rgb,
                        Integer wid) {
  Layer(*this, lgrp, lay, e.att);
  SolidColour(*this, col, rgb, e.att, e.Color);
  S_Wid(Pick(wid, e.att.Wid));
  S_Attr(e.att.Attr);
  S_SolidD(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.fl);
}

void TJGdata::S_EntSldO(const TJwwEntSldD& e, Integer lgrp, Integer lay, Integer col, Integer rgb) {
  Layer(*this, lgrp, lay, e.att);
  SolidColour(*this, col, rgb, e.att, e.Color);
  S_Attr(e.att.Attr);
  S_SolidO(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.ri);
}

void TJGdata::S_EntSldG(const TJwwEntSldD& e, Integer lgrp, Integer lay, Integer col, Integer rgb) {
  Layer(*this, lgrp, lay, e.att);
  SolidColour(*this, col, rgb, e.att, e.Color);
  S_Attr(e.att.Attr);
  S_SolidG(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.ri);
}

// --- The walks ---------------------------------------------------------------------

template <typename T>
void TJGdata::WriteRecord(EntKind kind, const T& e, const EntOverrides& a) {
  if constexpr (std::is_same_v<T, TJwwEntLine>) {
    S_EntLine(e, a[0], a[1], a[2], a[3], a[4]);
  } else if constexpr (std::is_same_v<T, TJwwEntCircle>) {
    S_EntCirc(e, a[0], a[1], a[2], a[3], a[4]);
  } else if constexpr (std::is_same_v<T, TJwwEntArc>) {
    S_EntArc(e, a[0], a[1], a[2], a[3], a[4]);
  } else if constexpr (std::is_same_v<T, TJwwEntText>) {
    S_EntText(e, a[0], a[1], a[5], a[6]);
  } else if constexpr (std::is_same_v<T, TJwwEntPnt>) {
    S_EntPnt(e, a[0], a[1], a[2], a[4]);
  } else if constexpr (std::is_same_v<T, TJwwEntMark>) {
    S_EntMark(e, a[0], a[1], a[2], a[4]);
  } else if constexpr (std::is_same_v<T, TJwwEntDim>) {
    S_EntDim(e, a[0], a[1], a[2], a[3], a[4], a[5], a[6]);
  } else if constexpr (std::is_same_v<T, TJwwEntSld2>) {
    S_EntSld2(e, a[0], a[1], a[2], a[7], a[4]);
  } else if constexpr (std::is_same_v<T, TJwwEntSld3>) {
    S_EntSld3(e, a[0], a[1], a[2], a[7]);
  } else if constexpr (std::is_same_v<T, TJwwEntSld4>) {
    S_EntSld4(e, a[0], a[1], a[2], a[7]);
  } else if constexpr (std::is_same_v<T, TJwwEntSldC>) {
    if (kind == kEntSolidC) {
      S_EntSldC(e, a[0], a[1], a[2], a[7]);
    } else {
      S_EntSldD(e, a[0], a[1], a[2], a[7], a[4]);
    }
  } else if constexpr (std::is_same_v<T, TJwwEntSldD>) {
    if (kind == kEntSolidO) {
      S_EntSldO(e, a[0], a[1], a[2], a[7]);
    } else {
      S_EntSldG(e, a[0], a[1], a[2], a[7]);
    }
  }
  // Block references have no command.
}

void TJGdata::S_EntAllAsStored() { S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1); }

void TJGdata::WriteEntity(const TJwwEntNo& en, const EntOverrides& a) {
  VisitEntity(en, [&](EntKind kind, const auto& e) { WriteRecord(kind, e, a); });
}

void TJGdata::S_EntAll(Integer a1, Integer a2, Integer a3, Integer a4, Integer a5, Integer a6,
                       Integer a7, Integer a8) {
  const EntOverrides a{a1, a2, a3, a4, a5, a6, a7, a8};
  if (Zusun) SendMem(u"bz");
  bool stopped = false;
  for (Integer i = 0; i < EntN; ++i) {
    if (i % 100 == 0 && EscapePressed(platform_)) {
      stopped = true;
      break;
    }
    WriteEntity(EntNo[static_cast<std::size_t>(i)], a);
  }
  if (stopped) StopJwwGaibu();
  S_LGrp(CurLGrp);
  S_Lay(CurLay);
}

namespace {

// The curve number of a curve piece of EntNo (a valid line entry whose line
// has a curve number above 0); 0 for any other entry.
Integer PieceCurve(const TJGdata& jg, const TJwwEntNo& en) {
  const TJwwEntLine* e = jg.Record<TJwwEntLine>(en);
  return e == nullptr ? 0 : std::max<Integer>(e->CrvNo, 0);
}

// Calls f(curve number, EntLine index) for each curve piece, in EntNo order.
template <typename F>
void ForEachPiece(const TJGdata& jg, F f) {
  for (Integer i = 0; i < jg.EntN; ++i) {
    const TJwwEntNo& en = jg.EntNo[static_cast<std::size_t>(i)];
    if (const Integer c = PieceCurve(jg, en); c > 0) f(c, en.no);
  }
}

// The curve pieces of EntNo as EntLine indices, curve by curve in ascending
// number, in EntNo order within a curve.
//
// The pieces are counted per curve number while the other entities are
// written; then one more walk over EntNo puts each piece in its place.
// Reading the records in order a second time costs less than keeping a
// curve number and an index for every piece until then: that much more
// memory is often handed back to the system when the call ends and faulted
// in afresh by the next one. A curve number far above the number of
// entities would make the table of counts huge, so then the pieces are
// sorted instead. Sorting always would be one way fewer, but it cost 1.2
// times the processor time of counting at 2,000,000 pieces, measured in one
// interleaved run (bench/README.md).
class CurveOrder {
 public:
  explicit CurveOrder(Integer entities)
      : limit_(4 * static_cast<std::uint64_t>(std::max<Integer>(entities, 0)) + 1024) {}

  // Counts one piece of curve c (above 0).
  void Count(Integer c) {
    ++pieces_;
    max_crv_ = std::max(max_crv_, c);
    if (sparse_) return;
    const auto i = static_cast<std::size_t>(c);
    if (i >= end_.size()) {
      if (i > limit_) {
        sparse_ = true;
        std::vector<std::uint32_t>().swap(end_);
        return;
      }
      end_.resize(std::min<std::size_t>(limit_ + 1, std::max(i + 1, 2 * end_.size())));
    }
    ++end_[i];
  }

  Integer max_crv() const { return max_crv_; }

  // Places the pieces; jg is the model they were counted in, unchanged.
  void Arrange(const TJGdata& jg) {
    line_.resize(pieces_);
    if (sparse_) {
      ArrangeBySorting(jg);
      return;
    }
    // From the counts to where each curve starts, and with every piece
    // placed, to where each curve ends.
    std::uint32_t start = 0;
    for (std::uint32_t& e : end_) start += std::exchange(e, start);
    ForEachPiece(
        jg, [this](Integer c, Integer no) { line_[end_[static_cast<std::size_t>(c)]++] = no; });
  }

  const std::vector<Integer>& line() const { return line_; }

  // End in line() of the pieces of curve c, which start at k.
  std::size_t End(std::int64_t c, std::size_t k) const {
    if (!sparse_) return end_[static_cast<std::size_t>(c)];
    while (k < crv_.size() && crv_[k] == c) ++k;
    return k;
  }

 private:
  void ArrangeBySorting(const TJGdata& jg) {
    std::vector<std::pair<Integer, Integer>> pieces;  // curve number, EntLine index
    pieces.reserve(pieces_);
    ForEachPiece(jg, [&pieces](Integer c, Integer no) { pieces.emplace_back(c, no); });
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    crv_.resize(pieces_);
    for (std::size_t k = 0; k < pieces.size(); ++k) {
      crv_[k] = pieces[k].first;
      line_[k] = pieces[k].second;
    }
  }

  std::uint64_t limit_;  // highest curve number the table of counts takes
  std::size_t pieces_ = 0;
  Integer max_crv_ = 0;
  bool sparse_ = false;  // a curve number above limit_ came: sorted, no table
  // Per curve number: the count of pieces, then where the curve starts in
  // line_, then where it ends.
  std::vector<std::uint32_t> end_;
  std::vector<Integer> line_;
  std::vector<Integer> crv_;  // when sorted: the curve number of each entry of line_
};

// The pieces of a curve lie anywhere in EntLine, so in curve order nearly
// every record is a cache miss; asking for the record a few pieces ahead
// overlaps the misses with the writing.
constexpr std::size_t kLookAhead = 32;
inline void Prefetch(const void* p) {
#if defined(__GNUC__)
  __builtin_prefetch(p);
#else
  static_cast<void>(p);
#endif
}

// Layer group, layer, colour, line type and width: what Layer and Pen write.
bool SamePen(const TJwwEntAttr& a, const TJwwEntAttr& b) {
  return a.LGrp == b.LGrp && a.Lay == b.Lay && a.Col == b.Col && a.Ltp == b.Ltp && a.Wid == b.Wid;
}

}  // namespace

void TJGdata::S_EntAllp(Integer a1, Integer a2, Integer a3, Integer a4, Integer a5, Integer a6,
                        Integer a7, Integer a8) {
  const EntOverrides a{a1, a2, a3, a4, a5, a6, a7, a8};
  if (Zusun) SendMem(u"bz");
  bool stopped = false;
  CurveOrder order(EntN);

  // Everything but the curve pieces, in order; the pieces are counted.
  for (Integer i = 0; i < EntN; ++i) {
    if (i % 100 == 0 && EscapePressed(platform_)) {
      stopped = true;
      break;
    }
    VisitEntity(EntNo[static_cast<std::size_t>(i)], [&](EntKind kind, const auto& e) {
      if constexpr (std::is_same_v<std::decay_t<decltype(e)>, TJwwEntLine>) {
        if (e.CrvNo > 0) return order.Count(e.CrvNo);
      }
      WriteRecord(kind, e, a);
    });
  }

  // One framed block per curve number, in ascending order: the first piece
  // opens it, the last closes it. (Looking ahead in EntNo from a piece to
  // the next piece of its curve always finds a line of that curve, so the
  // grouping tells as much without reading EntNo again.)
  const Integer max_crv = order.max_crv();
  if (!stopped && max_crv > 0) {
    order.Arrange(*this);
    const std::vector<Integer>& line = order.line();
    // Layer and Pen write nothing for a piece with the attributes of the
    // piece before: the lines in between ("pl", "#", flags, the line
    // itself) leave the state they compare with as it is.
    std::optional<TJwwEntAttr> pen;
    std::size_t k = 0;
    for (std::int64_t c = 1; c <= max_crv; ++c) {
      if (EscapePressed(platform_)) {
        stopped = true;
        break;
      }
      const std::size_t begin = k;
      const std::size_t end = order.End(c, k);
      if (begin == end) continue;
      for (; k < end; ++k) {
        if (k + kLookAhead < line.size()) {
          Prefetch(&EntLine[static_cast<std::size_t>(line[k + kLookAhead])]);
        }
        const TJwwEntLine& e = EntLine[static_cast<std::size_t>(line[k])];
        if (!pen || !SamePen(*pen, e.att)) {
          Layer(*this, a1, a2, e.att);
          Pen(*this, a3, a4, a5, e.att);
          pen = e.att;
        }
        if (k == begin) S_PLineStart();
        if (e.att.Attr != 0) S_Attr(e.att.Attr);
        S_Line(e.x1, e.y1, e.x2, e.y2);
      }
      S_PLineEnd();
    }
  }

  if (stopped) StopJwwGaibu();
  S_LGrp(CurLGrp);
  S_Lay(CurLay);
}

}  // namespace jwkeys
