// Bulk re-output: every stored entity back out as command lines, each after
// the attribute lines it needs.
#include <algorithm>
#include <cstdint>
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

bool InRange(Integer no, Integer count) { return no >= 0 && no < count; }

}  // namespace

// --- One writer per kind -------------------------------------------------------

void TJGdata::S_EntLine(Integer i, Integer lgrp, Integer lay, Integer col, Integer ltp,
                        Integer wid) {
  const TJwwEntLine& e = EntLine[static_cast<std::size_t>(i)];
  Layer(*this, lgrp, lay, e.att);
  Pen(*this, col, ltp, wid, e.att);
  S_Attr(e.att.Attr);
  S_Line(e.x1, e.y1, e.x2, e.y2);
}

void TJGdata::S_EntCirc(Integer i, Integer lgrp, Integer lay, Integer col, Integer ltp,
                        Integer wid) {
  const TJwwEntCircle& e = EntCirc[static_cast<std::size_t>(i)];
  Layer(*this, lgrp, lay, e.att);
  Pen(*this, col, ltp, wid, e.att);
  S_Attr(e.att.Attr);
  S_Circle(e.cx, e.cy, e.cr);
}

void TJGdata::S_EntArc(Integer i, Integer lgrp, Integer lay, Integer col, Integer ltp,
                       Integer wid) {
  const TJwwEntArc& e = EntArc[static_cast<std::size_t>(i)];
  Layer(*this, lgrp, lay, e.att);
  Pen(*this, col, ltp, wid, e.att);
  S_Attr(e.att.Attr);
  S_Arc(e.cx, e.cy, e.cr, e.sa, e.ea, e.he, e.ka);
}

void TJGdata::S_EntText(Integer i, Integer lgrp, Integer lay, Integer tcol, Integer mbs) {
  const TJwwEntText& e = EntText[static_cast<std::size_t>(i)];
  Layer(*this, lgrp, lay, e.att);
  TextStyle(*this, tcol, mbs, e);
  S_Attr(e.att.Attr);
  S_Text(e.no, e.x1, e.y1, e.x2, e.y2, e.st);
}

void TJGdata::S_EntPnt(Integer i, Integer lgrp, Integer lay, Integer col, Integer wid) {
  const TJwwEntPnt& e = EntPnt[static_cast<std::size_t>(i)];
  Layer(*this, lgrp, lay, e.att);
  S_PCol(Pick(col, e.att.Col), 0);
  S_Wid(Pick(wid, e.att.Wid));
  S_Attr(e.att.Attr);
  S_Ten(e.px, e.py);
}

void TJGdata::S_EntMark(Integer i, Integer lgrp, Integer lay, Integer col, Integer wid) {
  const TJwwEntMark& e = EntMark[static_cast<std::size_t>(i)];
  Layer(*this, lgrp, lay, e.att);
  S_PCol(Pick(col, e.att.Col), 0);
  S_Wid(Pick(wid, e.att.Wid));
  S_Attr(e.att.Attr);
  S_Mark(e.px, e.py, e.bai, e.ang, e.cod);
}

void TJGdata::S_EntDim(Integer i, Integer lgrp, Integer lay, Integer col, Integer ltp, Integer wid,
                       Integer tcol, Integer mbs) {
  const TJwwEntDim& e = EntDim[static_cast<std::size_t>(i)];
  Layer(*this, lgrp, lay, e.att);
  Pen(*this, col, ltp, wid, e.lin.att);
  TextStyle(*this, tcol, mbs, e.txt);
  S_Attr(e.att.Attr);
  S_Dim(e.lin.x1, e.lin.y1, e.lin.x2, e.lin.y2, e.txt.x1, e.txt.y1, e.txt.x2, e.txt.y2, e.txt.st);
}

void TJGdata::S_EntSld2(Integer i, Integer lgrp, Integer lay, Integer col, Integer rgb,
                        Integer wid) {
  const TJwwEntSld2& e = EntSld2[static_cast<std::size_t>(i)];
  Layer(*this, lgrp, lay, e.att);
  SolidColour(*this, col, rgb, e.att, e.Color);
  S_Wid(Pick(wid, e.att.Wid));
  S_Attr(e.att.Attr);
  S_Solid2(e.x1, e.y1, e.x2, e.y2);
}

void TJGdata::S_EntSld3(Integer i, Integer lgrp, Integer lay, Integer col, Integer rgb) {
  const TJwwEntSld3& e = EntSld3[static_cast<std::size_t>(i)];
  Layer(*this, lgrp, lay, e.att);
  SolidColour(*this, col, rgb, e.att, e.Color);
  S_Attr(e.att.Attr);
  S_Solid3(e.x1, e.y1, e.x2, e.y2, e.x3, e.y3);
}

void TJGdata::S_EntSld4(Integer i, Integer lgrp, Integer lay, Integer col, Integer rgb) {
  const TJwwEntSld4& e = EntSld4[static_cast<std::size_t>(i)];
  Layer(*this, lgrp, lay, e.att);
  SolidColour(*this, col, rgb, e.att, e.Color);
  S_Attr(e.att.Attr);
  S_Solid4(e.x1, e.y1, e.x2, e.y2, e.x3, e.y3, e.x4, e.y4);
}

void TJGdata::S_EntSldC(Integer i, Integer lgrp, Integer lay, Integer col, Integer rgb) {
  const TJwwEntSldC& e = EntSldC[static_cast<std::size_t>(i)];
  Layer(*this, lgrp, lay, e.att);
  SolidColour(*this, col, rgb, e.att, e.Color);
  S_Attr(e.att.Attr);
  S_SolidC(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.fl);
}

void TJGdata::S_EntSldD(Integer i, Integer lgrp, Integer lay, Integer col, Integer rgb,
                        Integer wid) {
  const TJwwEntSldC& e = EntSldE[static_cast<std::size_t>(i)];
  Layer(*this, lgrp, lay, e.att);
  SolidColour(*this, col, rgb, e.att, e.Color);
  S_Wid(Pick(wid, e.att.Wid));
  S_Attr(e.att.Attr);
  S_SolidD(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.fl);
}

void TJGdata::S_EntSldO(Integer i, Integer lgrp, Integer lay, Integer col, Integer rgb) {
  const TJwwEntSldD& e = EntSldO[static_cast<std::size_t>(i)];
  Layer(*this, lgrp, lay, e.att);
  SolidColour(*this, col, rgb, e.att, e.Color);
  S_Attr(e.att.Attr);
  S_SolidO(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.ri);
}

void TJGdata::S_EntSldG(Integer i, Integer lgrp, Integer lay, Integer col, Integer rgb) {
  const TJwwEntSldD& e = EntSldG[static_cast<std::size_t>(i)];
  Layer(*this, lgrp, lay, e.att);
  SolidColour(*this, col, rgb, e.att, e.Color);
  S_Attr(e.att.Attr);
  S_SolidG(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.ri);
}

// --- The walks ---------------------------------------------------------------------

void TJGdata::WriteEntity(const TJwwEntNo& en, const EntOverrides& a) {
  const Integer i = en.no;
  // EntNo and the arrays are public; an entry that points past its array
  // is skipped rather than read.
  switch (en.yn) {
    case kEntLine:
      if (InRange(i, EntLineN)) S_EntLine(i, a[0], a[1], a[2], a[3], a[4]);
      break;
    case kEntCircle:
      if (InRange(i, EntCircN)) S_EntCirc(i, a[0], a[1], a[2], a[3], a[4]);
      break;
    case kEntArc:
      if (InRange(i, EntArcN)) S_EntArc(i, a[0], a[1], a[2], a[3], a[4]);
      break;
    case kEntText:
      if (InRange(i, EntTextN)) S_EntText(i, a[0], a[1], a[5], a[6]);
      break;
    case kEntPoint:
      if (InRange(i, EntPntN)) S_EntPnt(i, a[0], a[1], a[2], a[4]);
      break;
    case kEntMark:
      if (InRange(i, EntMarkN)) S_EntMark(i, a[0], a[1], a[2], a[4]);
      break;
    case kEntDim:
      if (InRange(i, EntDimN)) S_EntDim(i, a[0], a[1], a[2], a[3], a[4], a[5], a[6]);
      break;
    case kEntSolid2:
      if (InRange(i, EntSld2N)) S_EntSld2(i, a[0], a[1], a[2], a[7], a[4]);
      break;
    case kEntSolid3:
      if (InRange(i, EntSld3N)) S_EntSld3(i, a[0], a[1], a[2], a[7]);
      break;
    case kEntSolid4:
      if (InRange(i, EntSld4N)) S_EntSld4(i, a[0], a[1], a[2], a[7]);
      break;
    case kEntSolidC:
      if (InRange(i, EntSldCN)) S_EntSldC(i, a[0], a[1], a[2], a[7]);
      break;
    case kEntSolidE:
      if (InRange(i, EntSldEN)) S_EntSldD(i, a[0], a[1], a[2], a[7], a[4]);
      break;
    case kEntSolidO:
      if (InRange(i, EntSldON)) S_EntSldO(i, a[0], a[1], a[2], a[7]);
      break;
    case kEntSolidG:
      if (InRange(i, EntSldGN)) S_EntSldG(i, a[0], a[1], a[2], a[7]);
      break;
    default:  // block references and unknown kinds have no command
      break;
  }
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

struct Piece {
  Integer crv;  // curve number, above 0
  Integer pos;  // position in EntNo
  Integer no;   // index in EntLine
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

// Orders the pieces by curve number, keeping EntNo order within a curve.
// Counting when the numbers are dense enough, a stable sort otherwise, so
// that a few huge numbers cost no huge table.
void GroupByCurve(std::vector<Piece>& pieces, Integer max_crv) {
  const std::size_t n = pieces.size();
  if (static_cast<std::uint64_t>(max_crv) > 4 * static_cast<std::uint64_t>(n) + 1024) {
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const Piece& a, const Piece& b) { return a.crv < b.crv; });
    return;
  }
  std::vector<std::uint32_t> start(static_cast<std::size_t>(max_crv) + 2, 0);
  for (const Piece& p : pieces) ++start[static_cast<std::size_t>(p.crv) + 1];
  for (std::size_t c = 1; c < start.size(); ++c) start[c] += start[c - 1];
  std::vector<Piece> sorted(n);
  for (const Piece& p : pieces) sorted[start[static_cast<std::size_t>(p.crv)]++] = p;
  pieces = std::move(sorted);
}

}  // namespace

void TJGdata::S_EntAllp(Integer a1, Integer a2, Integer a3, Integer a4, Integer a5, Integer a6,
                        Integer a7, Integer a8) {
  const EntOverrides a{a1, a2, a3, a4, a5, a6, a7, a8};
  if (Zusun) SendMem(u"bz");
  bool stopped = false;
  Integer max_crv = 0;
  std::vector<Piece> pieces;

  // Everything but the curve pieces, in order; the pieces are held back.
  for (Integer i = 0; i < EntN; ++i) {
    if (i % 100 == 0 && EscapePressed(platform_)) {
      stopped = true;
      break;
    }
    const TJwwEntNo& en = EntNo[static_cast<std::size_t>(i)];
    if (en.yn != kEntLine) {
      WriteEntity(en, a);
      continue;
    }
    if (!InRange(en.no, EntLineN)) continue;
    const Integer c = EntLine[static_cast<std::size_t>(en.no)].CrvNo;
    if (c > 0) {
      pieces.push_back(Piece{c, i, en.no});
      max_crv = std::max(max_crv, c);
    } else {
      S_EntLine(en.no, a1, a2, a3, a4, a5);
    }
  }

  // One framed block per curve number, in ascending order: the first piece
  // opens it, the last closes it. (Looking ahead in EntNo from a piece to
  // the next piece of its curve always finds a line of that curve, so the
  // grouping tells as much without reading EntNo again.)
  if (!stopped && max_crv > 0) {
    GroupByCurve(pieces, max_crv);
    std::size_t k = 0;
    for (std::int64_t c = 1; c <= max_crv; ++c) {
      if (EscapePressed(platform_)) {
        stopped = true;
        break;
      }
      for (bool first = true; k < pieces.size() && pieces[k].crv == c; ++k, first = false) {
        if (k + kLookAhead < pieces.size()) {
          Prefetch(&EntLine[static_cast<std::size_t>(pieces[k + kLookAhead].no)]);
        }
        const TJwwEntLine& e = EntLine[static_cast<std::size_t>(pieces[k].no)];
        Layer(*this, a1, a2, e.att);
        Pen(*this, a3, a4, a5, e.att);
        if (first) S_PLineStart();
        S_Attr(e.att.Attr);
        S_Line(e.x1, e.y1, e.x2, e.y2);
        if (k + 1 == pieces.size() || pieces[k + 1].crv != c) S_PLineEnd();
      }
    }
  }

  if (stopped) StopJwwGaibu();
  S_LGrp(CurLGrp);
  S_Lay(CurLay);
}

}  // namespace jwkeys
