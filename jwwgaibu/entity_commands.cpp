// The entity commands: lines, polylines, points, marks, circles, arcs,
// texts, dimensions and solids.
#include <cmath>
#include <string>
#include <string_view>

#include "jwwgaibu/jwwgaibu.h"
#include "jwwgaibu/text_codes.h"
#include "jwwgaibu/tolerance.h"
#include "myfunc/myfunc.h"

namespace jwkeys {

namespace {

// A text number outside 0..9 is written as "ch".
std::string_view TextCode(Integer no) {
  return kTextCodes[(no >= 1 && no <= 9) ? static_cast<std::size_t>(no) : 0];
}

bool TextBlank(const std::u16string& m) { return TextNoSpace(m).empty(); }

}  // namespace

void TJGdata::S_Line(double x1, double y1, double x2, double y2) {
  if (Coincide(x1, y1, x2, y2)) return;
  SendNumberLine("", {x1, y1, x2, y2});
}

void TJGdata::S_PLineStart() { SendMem(u"pl"); }

void TJGdata::S_PLineEnd() { SendMem(u"#"); }

void TJGdata::S_PLineSet(double px1, double py1, double px2, double py2) {
  ++t_PLineN;
  t_PLine.resize(static_cast<std::size_t>(t_PLineN));
  t_PLine.back() = TJwwPLine{px1, py1, px2, py2};
}

void TJGdata::S_PLine() {
  if (t_PLineN <= 0) return;
  if (t_PLineN == 1) {
    const TJwwPLine& s = t_PLine[0];
    S_Line(s.x1, s.y1, s.x2, s.y2);
    return;
  }
  S_PLineStart();
  for (Integer i = 0; i < t_PLineN; ++i) {
    const TJwwPLine& s = t_PLine[static_cast<std::size_t>(i)];
    S_Line(s.x1, s.y1, s.x2, s.y2);
  }
  S_PLineEnd();
}

void TJGdata::S_PLineReset() {
  t_PLineN = 0;
  t_PLine.clear();
  t_PLine.shrink_to_fit();
}

void TJGdata::S_Ten(double x, double y) { SendNumberLine("pt ", {x, y}); }

void TJGdata::S_Mark(double x, double y, double bai, double ang, Integer cod) {
  if (cod < -7 || cod > 11) cod = -3;
  if (SizeZero(bai)) bai = 1;
  BeginNumberLine("pt ", {x, y, bai, ang});
  EndWithInteger(cod);
}

void TJGdata::S_Circle(double x, double y, double r) {
  if (RadiusZero(r)) return;
  SendNumberLine("ci ", {x, y, r});
}

void TJGdata::S_Arc(double x, double y, double r, double sa, double ea, double h, double ka) {
  if (RadiusZero(r) || SizeZero(h)) return;
  SendNumberLine("ci ", {x, y, r, sa, ea, h, ka});
}

void TJGdata::S_Text(Integer no, double x1, double y1, double x2, double y2,
                     const std::u16string& m) {
  if ((SizeZero(x2) && SizeZero(y2)) || TextBlank(m)) return;
  BeginNumberLine(TextCode(no), {x1, y1, x2, y2});
  EndWithText(m);
}

void TJGdata::S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, const std::u16string& m) {
  if (Coincide(lx1, ly1, lx2, ly2) || (SizeZero(tx2) && SizeZero(ty2))) return;
  SendMem(u"msg");
  SendNumberLine("", {lx1, ly1, lx2, ly2});
  BeginNumberLine("cs ", {tx1, ty1, tx2, ty2});
  EndWithText(TextBlank(m) ? DimLengthText(lx1, ly1, lx2, ly2) : m);
}

void TJGdata::S_Solid2(double x1, double y1, double x2, double y2) {
  if (Coincide(x1, y1, x2, y2)) return;
  SendNumberLine("sl ", {x1, y1, x2, y2});
}

void TJGdata::S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3) {
  if (Coincide(x1, y1, x2, y2) || Coincide(x2, y2, x3, y3) || Coincide(x3, y3, x1, y1)) return;
  SendNumberLine("sl ", {x1, y1, x2, y2, x3, y3});
}

void TJGdata::S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                       double y4) {
  if (Coincide(x2, y2, x1, y1)) return S_Solid3(x1, y1, x3, y3, x4, y4);
  if (Coincide(x3, y3, x1, y1)) return;
  if (Coincide(x4, y4, x1, y1)) return S_Solid3(x1, y1, x2, y2, x3, y3);
  if (Coincide(x3, y3, x2, y2)) return S_Solid3(x1, y1, x2, y2, x4, y4);
  if (Coincide(x4, y4, x2, y2)) return;
  if (Coincide(x4, y4, x3, y3)) return S_Solid3(x1, y1, x2, y2, x3, y3);
  SendNumberLine("sl ", {x1, y1, x2, y2, x3, y3, x4, y4});
}

void TJGdata::S_SolidC(double x, double y, double r, double h, double ka, double sa, double da,
                       Integer cod) {
  if (RadiusZero(r) || SizeZero(h)) return;
  if (cod != 0 && cod != 5 && cod != 100 && cod != -1) return;
  BeginNumberLine("sc ", {x, y, r, h, ka, sa, da});
  EndWithInteger(cod);
}

void TJGdata::S_SolidD(double x, double y, double r, double h, double ka, double sa, double da,
                       Integer cod) {
  if (RadiusZero(r) || SizeZero(h)) return;
  if (cod != 0 && cod != 100) return;
  BeginNumberLine("se ", {x, y, r, h, ka, sa, da});
  EndWithInteger(cod);
}

namespace {

// "so" and "sg" refuse an inner radius that is zero or not below the outer
// one; "not below" also refuses a NaN inner radius.
bool RingRefused(double r, double h, double ri) {
  return RadiusZero(r) || RadiusZero(ri) || !(ri < r - kEps) || SizeZero(h);
}

}  // namespace

void TJGdata::S_SolidO(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
  if (RingRefused(r, h, ri)) return;
  SendNumberLine("so ", {x, y, r, h, ka, sa, da, ri});
}

void TJGdata::S_SolidG(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
  if (RingRefused(r, h, ri)) return;
  SendNumberLine("sg ", {x, y, r, h, ka, sa, da, ri});
}

}  // namespace jwkeys
