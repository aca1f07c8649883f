// Adding to the model by program: the A_ attribute setters, which set the
// attribute state without writing a line, and the entity adders.
#include <cmath>
#include <string>
#include <type_traits>
#include <utility>

#include "jwwgaibu/colours.h"
#include "jwwgaibu/jwwgaibu.h"
#include "jwwgaibu/tolerance.h"
#include "myfunc/myfunc.h"

namespace jwkeys {

// Turns a colour number into a packed RGB value by table lookup: 1 to 9 read kBasic, 101 to 116
// read kExtended, and any other number, negative or huge, comes out black. Red takes the lowest
// byte, so number 1 with {0, 192, 192} gives 192 * 256 + 192 * 65536 = 12632064.
Integer ColourNumberRGB(Integer col) {
  struct Rgb {
    Integer r, g, b;
  };
  // Indexed by the colour number itself, so entry 0 is padding that the range test below keeps
  // from being read.
  static constexpr Rgb kBasic[10] = {{0, 0, 0},     {0, 192, 192},  {0, 0, 0},   {0, 192, 0},
                                     {192, 192, 0}, {192, 0, 192},  {0, 0, 255}, {0, 128, 128},
                                     {255, 0, 128}, {255, 128, 255}};
  // Indexed by the number less 100: 110 reads entry 10, {192, 128, 64}. Entry 0 is padding here
  // too.
  static constexpr Rgb kExtended[17] = {
      {0, 0, 0},       {0, 0, 0},      {255, 0, 0},     {0, 255, 0},   {0, 0, 255},
      {255, 255, 0},   {255, 0, 255},  {0, 255, 255},   {0, 0, 0},     {192, 0, 128},
      {192, 128, 64},  {255, 128, 0},  {128, 192, 128}, {0, 128, 255}, {128, 64, 255},
      {192, 192, 192}, {128, 128, 128}};
  // Black is the fallback, and the range tests run before any indexing, so INT_MIN or INT_MAX
  // cannot reach a table.
  Rgb c{0, 0, 0};
  if (col >= 1 && col <= 9) {
    c = kBasic[col];
  } else if (col >= 101 && col <= 116) {
    c = kExtended[col - 100];
  }
  return MakeRGB(c.r, c.g, c.b);
}

Integer TJGdata::ColToRGB(Integer col) const { return ColourNumberRGB(col); }

// --- Attribute setters -------------------------------------------------------

void TJGdata::A_LGrp(Integer lgrp) { w_LGrp = lgrp; }

// Stored as given, as A_LGrp does with the group: a layer of 99 goes into the next entity as 99.
void TJGdata::A_Lay(Integer lay) { w_Lay = lay; }

// With mode 1 the number is converted first, so the state and aCol both follow the converted
// number: 12 is stored as 103 and aCol becomes 65280. In any other mode 12 is stored as 12, which
// has no table entry, and aCol becomes 0.
void TJGdata::A_Col(Integer col, Integer mode) {
  if (mode == 1) col = ConvCol(col);
  w_Col = col;
  aCol = ColToRGB(col);
}

// Mode 1 converts the line type before it is stored, as with colours: 19 becomes 31, and 0 stands
// for CurLtp. Other modes keep the number unchecked.
void TJGdata::A_Ltp(Integer ltp, Integer mode) {
  if (mode == 1) ltp = ConvLtp(ltp);
  w_Ltp = ltp;
}

// Widths up to 30000 are kept and 30001 becomes 0. A width of -1 stands for CurWid, which must
// itself be in range or the result is again 0.
void TJGdata::A_Wid(Integer wid) { w_Wid = ResolveWid(wid); }

// ResolveMjs rewrites its arguments in place, so it has to run before they are copied to the
// state. A kind outside the table's range falls back to the current kind, and when that is 0 the
// current sizes and colour replace the given ones.
void TJGdata::A_Mjs(Integer mjs, double mw, double mh, double md, Integer col, Integer mode) {
  ResolveMjs(mjs, mw, mh, md, col, mode);
  w_MjsW = mw;
  w_MjsH = mh;
  w_MjsD = md;
  w_MjsC = col;
  w_Mjs = mjs;
  aCol = ColToRGB(col);
}

void TJGdata::A_Mbs(Integer mbs) { w_Mbs = (mbs < 0 || mbs > 8) ? 0 : mbs; }

// An empty name or "<>" asks for the current font. CurFont is read when the setter runs, so it
// must be set before this call.
void TJGdata::A_Font(const std::u16string& fnt) {
  w_Font = (fnt.empty() || fnt == u"<>") ? CurFont : fnt;
}

// The point colour is kept apart from w_Col and is used by A_Ten and A_Mark. aCol is shared with
// A_Col and A_Mjs, so it reports whichever of these setters ran last.
void TJGdata::A_PCol(Integer col, Integer mode) {
  if (mode == 1) col = ConvCol(col);
  w_PtCol = col;
  aCol = ColToRGB(col);
}

// A solid's colour is a packed 24-bit RGB value, not a colour number. 0xFFFFFF is the largest
// kept; anything outside the range becomes 0, which is black.
void TJGdata::A_SCol(Integer col) {
  if (col < 0 || col > 0xFFFFFF) col = 0;
  w_SlCol = col;
  aSCol = col;
}

// A component outside 0 to 255 becomes 0 and is not clamped to the nearer end: (256, 10, 20) gives
// 0 + 2560 + 1310720 = 1313280. The sum therefore stays within the range A_SCol accepts.
void TJGdata::A_SColRGB(Integer r, Integer g, Integer b) {
  auto component = [](Integer v) { return (v < 0 || v > 255) ? 0 : v; };
  const Integer v = component(r) + component(g) * 256 + component(b) * 65536;
  w_SlCol = v;
  aSCol = v;
}

// Keeps the low three bits and at most one of the bits 8 and 16, with 16 winning. So 24 is stored
// as 16, 31 as 7 + 16 = 23, and 32 as 0.
void TJGdata::A_Attr(Integer att) {
  Integer v = att & 7;
  if ((att & 16) != 0) {
    v += 16;
  } else if ((att & 8) != 0) {
    v += 8;
  }
  w_Attr = v;
}

// --- Entity adders ---------------------------------------------------------------

void TJGdata::A_Line(double ax1, double ay1, double ax2, double ay2) {
  // The test comes before StoreEntity so that a dropped line leaves the counts and the entity
  // order untouched. AddWithAttr relies on this in all the adders to tell a drop from an add.
  if (Coincide(ax1, ay1, ax2, ay2)) return;
  TJwwEntLine& e = StoreEntity(kEntLine, EntLineN, EntLine);
  e.CrvNo = 0;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
}

void TJGdata::A_Circle(double ax, double ay, double ar) {
  // A negative radius counts as zero here and is dropped with it, while a NaN radius passes and is
  // stored.
  if (RadiusZero(ar)) return;
  TJwwEntCircle& e = StoreEntity(kEntCircle, EntCircN, EntCirc);
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
}

void TJGdata::A_Arc(double ax, double ay, double ar, double asa, double aea, double ah,
                    double aka) {
  if (RadiusZero(ar)) return;
  // A zero height ratio is replaced by 1 and the arc is kept, unlike the arc solids below, which
  // are dropped for it.
  if (SizeZero(ah)) ah = 1;
  TJwwEntArc& e = StoreEntity(kEntArc, EntArcN, EntArc);
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
  e.sa = asa;
  e.ea = aea;
  e.he = ah;
  e.ka = aka;
}

// Copies the text state into a record. Kinds 1 to 10 take sizes and colour from the Mojisyu table
// as it stands now, so sizes passed to A_Mjs have no effect for them; other kinds use the free
// sizes in the state. It overwrites att.Col, so the record's attributes must be filled in before
// this runs.
void TJGdata::FillTextStyle(TJwwEntText& t) const {
  t.cc = w_Mbs;
  t.cn = w_Mjs;
  if (t.cn >= 1 && t.cn <= 10) {
    const TJwwMojisyu& k = Mojisyu[static_cast<std::size_t>(t.cn)];
    t.mw = k.mw;
    t.mh = k.mh;
    t.md = k.md;
    t.att.Col = k.mc;
  } else {
    t.mw = w_MjsW;
    t.mh = w_MjsH;
    t.md = w_MjsD;
    t.att.Col = w_MjsC;
  }
  t.fo = w_Font;
}

void TJGdata::A_Text(Integer ano, double ax1, double ay1, double ax2, double ay2,
                     const std::u16string& am) {
  if (ano < 0 || ano > 9) ano = 0;
  // The second pair is tested against zero and not against the first point: it is a direction, not
  // an end point. Text that is blank once spaces, tabs and full-width spaces are removed is
  // dropped, but text that is stored keeps its spaces.
  if ((SizeZero(ax2) && SizeZero(ay2)) || TextNoSpace(am).empty()) return;
  // am may live inside EntText, which the store below can move.
  std::u16string text(am);
  TJwwEntText& e = StoreEntity(kEntText, EntTextN, EntText);
  e.no = ano;
  FillTextStyle(e);
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
  e.st = std::move(text);
}

void TJGdata::A_Ten(double ax, double ay) {
  TJwwEntPnt& e = StoreEntity(kEntPoint, EntPntN, EntPnt);
  e.px = ax;
  e.py = ay;
  // Replaces the line colour that StoreEntity took from the state with the point colour.
  e.att.Col = w_PtCol;
}

void TJGdata::A_Mark(double ax, double ay, double abai, double aang, Integer acod) {
  // An unknown code is replaced by -3 and the mark is kept. A zero scale likewise becomes 1, while
  // a negative scale such as -2 is stored as it is.
  if (acod < -7 || acod > 11) acod = -3;
  if (SizeZero(abai)) abai = 1;
  TJwwEntMark& e = StoreEntity(kEntMark, EntMarkN, EntMark);
  e.px = ax;
  e.py = ay;
  e.att.Col = w_PtCol;
  e.bai = abai;
  e.ang = aang;
  e.cod = acod;
}

void TJGdata::A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, const std::u16string& m) {
  if (Coincide(lx1, ly1, lx2, ly2) || (SizeZero(tx2) && SizeZero(ty2))) return;
  // Blank text is replaced by the measured length: a line from (0, 0) to (3, 4) gets "5". The
  // string is built before the store because m may be the text of a dimension already in EntDim,
  // which the store can move.
  std::u16string text = TextNoSpace(m).empty() ? DimLengthText(lx1, ly1, lx2, ly2) : m;
  TJwwEntDim& e = StoreEntity(kEntDim, EntDimN, EntDim);
  // A dimension holds a line and a text with attribute records of their own, so both are filled
  // here besides the one on the dimension itself.
  MakeEntAttr(e.lin.att);
  e.lin.CrvNo = 0;
  e.lin.x1 = lx1;
  e.lin.y1 = ly1;
  e.lin.x2 = lx2;
  e.lin.y2 = ly2;
  MakeEntAttr(e.txt.att);
  e.txt.no = 2;
  FillTextStyle(e.txt);
  e.txt.x1 = tx1;
  e.txt.y1 = ty1;
  e.txt.x2 = tx2;
  e.txt.y2 = ty2;
  e.txt.st = std::move(text);
}

void TJGdata::A_Solid2(double ax1, double ay1, double ax2, double ay2) {
  if (Coincide(ax1, ay1, ax2, ay2)) return;
  TJwwEntSld2& e = StoreEntity(kEntSolid2, EntSld2N, EntSld2);
  // The RGB colour is held beside att.Col, which still takes the line colour from the state.
  e.Color = w_SlCol;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
}

void TJGdata::A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3) {
  if (Coincide(ax1, ay1, ax2, ay2) || Coincide(ax2, ay2, ax3, ay3) || Coincide(ax3, ay3, ax1, ay1))
    return;
  TJwwEntSld3& e = StoreEntity(kEntSolid3, EntSld3N, EntSld3);
  e.Color = w_SlCol;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
  e.x3 = ax3;
  e.y3 = ay3;
}

void TJGdata::A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3,
                       double ax4, double ay4) {
  // Two neighbouring corners that coincide leave a triangle, stored through A_Solid3, which drops
  // it if a second pair coincides. With P1 = P2 = (0, 0), P3 = (1, 1) and P4 = (0, 1) the triangle
  // is P1, P3, P4.
  if (Coincide(ax2, ay2, ax1, ay1)) return A_Solid3(ax1, ay1, ax3, ay3, ax4, ay4);
  // Opposite corners that coincide fold the outline onto itself, so no triangle is left to store.
  // The same holds for P4 = P2 below.
  if (Coincide(ax3, ay3, ax1, ay1)) return;
  if (Coincide(ax4, ay4, ax1, ay1)) return A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3);
  if (Coincide(ax3, ay3, ax2, ay2)) return A_Solid3(ax1, ay1, ax2, ay2, ax4, ay4);
  if (Coincide(ax4, ay4, ax2, ay2)) return;
  if (Coincide(ax4, ay4, ax3, ay3)) return A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3);
  TJwwEntSld4& e = StoreEntity(kEntSolid4, EntSld4N, EntSld4);
  e.Color = w_SlCol;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
  e.x3 = ax3;
  e.y3 = ay3;
  e.x4 = ax4;
  e.y4 = ay4;
}

namespace {

// The fields of an "sc", "se", "so" or "sg" solid; last is its flag (fl)
// or its inner radius (ri).
template <typename T, typename Last>
void FillArcSolid(T& e, Integer color, double ax, double ay, double ar, double ah, double aka,
                  double asa, double ada, Last last) {
  e.Color = color;
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
  e.he = ah;
  e.ka = aka;
  e.sa = asa;
  e.da = ada;
  // Chosen at compile time by record type, because the branch not taken would name a field the
  // record need not have.
  if constexpr (std::is_same_v<T, TJwwEntSldC>) {
    e.fl = last;
  } else {
    e.ri = last;
  }
}

// A ring is dropped when its inner radius is zero or at or above the outer
// one. A NaN inner radius is neither, so the ring is stored; S_SolidO and
// S_SolidG refuse one whose inner radius is not below the outer, NaN among
// them, so S_EntAll and S_EntAllp write no line for it. The model keeps what
// the adder was given, and the file gets no line Jw_cad could not draw.
bool RingDropped(double ar, double ah, double ari) {
  // The zero test also catches a negative inner radius. With outer radius 10 an inner radius of 10
  // is dropped and one of 5 is stored.
  return RadiusZero(ar) || RadiusZero(ari) || ari >= ar - kEps || SizeZero(ah);
}

}  // namespace

void TJGdata::A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, Integer acod) {
  if (RadiusZero(ar) || SizeZero(ah)) return;
  // An unlisted flag drops the solid; there is no default to fall back on as there is for a mark's
  // code.
  if (acod != 0 && acod != 5 && acod != 100 && acod != -1) return;
  FillArcSolid(StoreEntity(kEntSolidC, EntSldCN, EntSldC), w_SlCol, ax, ay, ar, ah, aka, asa, ada,
               acod);
}

// Stores into EntSldE under kEntSolidE. It accepts fewer flags than A_SolidC: 5 and -1 are dropped
// here.
void TJGdata::A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, Integer acod) {
  if (RadiusZero(ar) || SizeZero(ah)) return;
  if (acod != 0 && acod != 100) return;
  FillArcSolid(StoreEntity(kEntSolidE, EntSldEN, EntSldE), w_SlCol, ax, ay, ar, ah, aka, asa, ada,
               acod);
}

void TJGdata::A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
  if (RingDropped(ar, ah, ari)) return;
  FillArcSolid(StoreEntity(kEntSolidO, EntSldON, EntSldO), w_SlCol, ax, ay, ar, ah, aka, asa, ada,
               ari);
}

void TJGdata::A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
  if (RingDropped(ar, ah, ari)) return;
  FillArcSolid(StoreEntity(kEntSolidG, EntSldGN, EntSldG), w_SlCol, ax, ay, ar, ah, aka, asa, ada,
               ari);
}

// --- Adders with explicit attributes ---------------------------------------------

template <typename Add>
void TJGdata::AddWithAttr(const TJwwEntAttr& at, Add add) {
  // Copied before the add: at may be the record of an entity in the very
  // array the add is about to grow.
  const TJwwEntAttr a = at;
  // The plain adder runs first and fills the record from the attribute state, then the explicit
  // attributes overwrite it. An unchanged EntN means the adder dropped its input; going on would
  // overwrite the attributes of the entity added before.
  const Integer before = EntN;
  add();
  if (EntN == before) return;  // dropped
  // The new entity is found through the last order entry and not by an expected kind, since
  // A_Solid4 may have stored a three-corner solid.
  VisitEntity(EntNo[static_cast<std::size_t>(EntN) - 1], [&](EntKind, auto& e) {
    // This replaces the point colour of points and marks and the kind's colour of a plain text
    // too. With kind 1 coloured 8 and a.Col 7, a plain text ends with 7 but a dimension's text
    // with 8.
    CopyEntAttr(e.att, a);
    if constexpr (std::is_same_v<std::remove_reference_t<decltype(e)>, TJwwEntDim>) {
      CopyEntAttr(e.lin.att, a);
      CopyEntAttr(e.txt.att, a);
      // A text kind from the table keeps the kind's own colour.
      if (e.txt.cn >= 1 && e.txt.cn <= 10) {
        e.txt.att.Col = Mojisyu[static_cast<std::size_t>(e.txt.cn)].mc;
      }
    }
  });
}

void TJGdata::A_Line(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2) {
  // The call inside has no attribute record, so it picks the plain overload and does not recurse.
  // The other overloads here work the same way.
  AddWithAttr(at, [&] { A_Line(ax1, ay1, ax2, ay2); });
}

void TJGdata::A_Circle(const TJwwEntAttr& at, double ax, double ay, double ar) {
  AddWithAttr(at, [&] { A_Circle(ax, ay, ar); });
}

void TJGdata::A_Arc(const TJwwEntAttr& at, double ax, double ay, double ar, double asa, double aea,
                    double ah, double aka) {
  AddWithAttr(at, [&] { A_Arc(ax, ay, ar, asa, aea, ah, aka); });
}

void TJGdata::A_Text(const TJwwEntAttr& at, Integer ano, double ax1, double ay1, double ax2,
                     double ay2, const std::u16string& am) {
  AddWithAttr(at, [&] { A_Text(ano, ax1, ay1, ax2, ay2, am); });
}

void TJGdata::A_Ten(const TJwwEntAttr& at, double ax, double ay) {
  AddWithAttr(at, [&] { A_Ten(ax, ay); });
}

void TJGdata::A_Mark(const TJwwEntAttr& at, double ax, double ay, double abai, double aang,
                     Integer acod) {
  AddWithAttr(at, [&] { A_Mark(ax, ay, abai, aang, acod); });
}

void TJGdata::A_Dim(const TJwwEntAttr& at, double lx1, double ly1, double lx2, double ly2,
                    double tx1, double ty1, double tx2, double ty2, const std::u16string& m) {
  AddWithAttr(at, [&] { A_Dim(lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2, m); });
}

void TJGdata::A_Solid2(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2) {
  // Only the attribute record is replaced: the solid's RGB colour still comes from A_SCol or
  // A_SColRGB, as it does for the other solids below.
  AddWithAttr(at, [&] { A_Solid2(ax1, ay1, ax2, ay2); });
}

void TJGdata::A_Solid3(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2,
                       double ax3, double ay3) {
  AddWithAttr(at, [&] { A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3); });
}

// Coinciding corners may make it a three-point solid; it takes at all the same.
void TJGdata::A_Solid4(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2,
                       double ax3, double ay3, double ax4, double ay4) {
  AddWithAttr(at, [&] { A_Solid4(ax1, ay1, ax2, ay2, ax3, ay3, ax4, ay4); });
}

void TJGdata::A_SolidC(const TJwwEntAttr& at, double ax, double ay, double ar, double ah,
                       double aka, double asa, double ada, Integer acod) {
  AddWithAttr(at, [&] { A_SolidC(ax, ay, ar, ah, aka, asa, ada, acod); });
}

void TJGdata::A_SolidD(const TJwwEntAttr& at, double ax, double ay, double ar, double ah,
                       double aka, double asa, double ada, Integer acod) {
  AddWithAttr(at, [&] { A_SolidD(ax, ay, ar, ah, aka, asa, ada, acod); });
}

void TJGdata::A_SolidO(const TJwwEntAttr& at, double ax, double ay, double ar, double ah,
                       double aka, double asa, double ada, double ari) {
  AddWithAttr(at, [&] { A_SolidO(ax, ay, ar, ah, aka, asa, ada, ari); });
}

void TJGdata::A_SolidG(const TJwwEntAttr& at, double ax, double ay, double ar, double ah,
                       double aka, double asa, double ada, double ari) {
  AddWithAttr(at, [&] { A_SolidG(ax, ay, ar, ah, aka, asa, ada, ari); });
}

}  // namespace jwkeys
