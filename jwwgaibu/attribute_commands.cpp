// The attribute commands: each writes its line only when the value differs
// from the one last written or its force flag is set.
#include <string>

#include "jwwgaibu/jwwgaibu.h"
#include "myfunc/myfunc.h"

namespace jwkeys {

void TJGdata::S_Init() {
  w_FlgLGrp = w_FlgLay = w_FlgCol = w_FlgLtp = w_FlgWid = true;
  w_FlgMjs = w_FlgMbs = w_FlgFont = w_FlgPCol = w_FlgSCol = true;
  w_LGrp = 0;
  w_Lay = 0;
  w_Col = 1;
  w_Ltp = 1;
  w_Wid = 0;
  w_Mjs = 1;
  w_MjsW = 2.0;
  w_MjsH = 2.0;
  w_MjsD = 0.0;
  w_MjsC = 1;
  w_Mbs = 0;
  w_Font = kDefaultFont;
  w_PtCol = 1;
  w_SlCol = 0;
}

// The offsets wrap in 32 bits like the rest of the integer arithmetic of the
// file format, so that numbers near the top of the range stay defined.
static Integer AddWrapping(Integer value, Integer offset) {
  return static_cast<Integer>(static_cast<std::uint32_t>(value) +
                              static_cast<std::uint32_t>(offset));
}

Integer TJGdata::ConvCol(Integer col) const {
  if (col <= 0) return CurCol;
  if (col <= 9) return col;
  return AddWrapping(col, 91);
}

Integer TJGdata::ConvLtp(Integer ltp) const {
  if (ltp <= 0) return CurLtp;
  if (ltp <= 9) return ltp;
  if (ltp <= 18) return ltp + 1;
  return AddWrapping(ltp, 12);
}

Integer TJGdata::ResolveWid(Integer wid) const {
  if (wid == -1) wid = CurWid;
  return (wid < 0 || wid > 30000) ? 0 : wid;
}

void TJGdata::ResolveMjs(Integer& mjs, double& mw, double& mh, double& md, Integer& col,
                         Integer mode) const {
  if (mode == 1) col = ConvCol(col);
  if (mjs >= 0 && mjs <= 10) return;
  mjs = CurMjs;
  if (mjs == 0) {
    mw = CurMjsW;
    mh = CurMjsH;
    md = CurMjsD;
    col = CurMjsC;
  }
}

void TJGdata::S_LGrp(Integer lgrp) {
  if (!w_FlgLGrp && lgrp == w_LGrp) return;
  SendMem(u"lg" + IntToHexText(lgrp));
  w_LGrp = lgrp;
  w_FlgLGrp = false;
  w_FlgLay = true;
}

void TJGdata::S_Lay(Integer lay) {
  if (!w_FlgLay && lay == w_Lay) return;
  SendMem(u"ly" + IntToHexText(lay));
  w_Lay = lay;
  w_FlgLay = false;
}

void TJGdata::S_Col(Integer col, Integer mode) {
  if (mode == 1) col = ConvCol(col);
  if (!w_FlgCol && col == w_Col) return;
  SendMem(u"lc" + IntToText(col));
  w_Col = col;
  w_FlgCol = false;
  w_FlgSCol = false;
}

void TJGdata::S_Ltp(Integer ltp, Integer mode) {
  if (mode == 1) ltp = ConvLtp(ltp);
  if (!w_FlgLtp && ltp == w_Ltp) return;
  SendMem(u"lt" + IntToText(ltp));
  w_Ltp = ltp;
  w_FlgLtp = false;
}

void TJGdata::S_Wid(Integer wid) {
  if (!WidF) return;
  wid = ResolveWid(wid);
  if (!w_FlgWid && wid == w_Wid) return;
  SendMem(u"lw" + IntToText(wid));
  w_Wid = wid;
  w_FlgWid = false;
}

void TJGdata::S_Mjs(Integer mjs, double mw, double mh, double md, Integer col, Integer mode) {
  ResolveMjs(mjs, mw, mh, md, col, mode);
  const bool sizes_differ =
      mjs == 0 && (mw != w_MjsW || mh != w_MjsH || md != w_MjsD || col != w_MjsC);
  if (!w_FlgMjs && mjs == w_Mjs && !sizes_differ) return;
  if (mjs == 0) {
    SendMem(u"cn0 " + FloatToFileText(mw) + u" " + FloatToFileText(mh) + u" " +
            FloatToFileText(md) + u" " + FloatToFileText(static_cast<double>(col)));
    w_MjsW = mw;
    w_MjsH = mh;
    w_MjsD = md;
    w_MjsC = col;
  } else {
    SendMem(u"cn" + IntToText(mjs));
  }
  w_Mjs = mjs;
  w_FlgMjs = false;
}

void TJGdata::S_Mbs(Integer mbs) {
  if (mbs < 0 || mbs > 8) mbs = 0;
  if (!w_FlgMbs && mbs == w_Mbs) return;
  SendMem(u"cc" + IntToText(mbs));
  w_Mbs = mbs;
  w_FlgMbs = false;
}

void TJGdata::S_Font(const std::u16string& fnt) {
  const std::u16string& font = (fnt.empty() || fnt == u"<>") ? CurFont : fnt;
  if (!w_FlgFont && font == w_Font) return;
  SendMem(u"cn\"$" + font);
  w_Font = font;
  w_FlgFont = false;
}

void TJGdata::S_PCol(Integer col, Integer mode) {
  if (mode == 1) col = ConvCol(col);
  if (!w_FlgPCol && col == w_PtCol) return;
  SendMem(u"pn" + IntToText(col));
  w_PtCol = col;
  w_FlgPCol = false;
}

void TJGdata::S_SCol(Integer col) {
  if (col < 0 || col > 0xFFFFFF) col = 0;
  if (!w_FlgCol && w_Col == 10 && !w_FlgSCol && col == w_SlCol) return;
  SendMem(u"lc10 " + IntToText(col));
  w_SlCol = col;
  w_FlgSCol = false;
  w_Col = 10;
  w_FlgCol = false;
}

void TJGdata::S_SColRGB(Integer r, Integer g, Integer b) {
  auto component = [](Integer c) { return (c < 0 || c > 255) ? 0 : c; };
  const Integer v = component(r) + component(g) * 256 + component(b) * 65536;
  if (!w_FlgSCol && v == w_SlCol) return;
  SendMem(u"lc10 " + IntToText(v));
  w_SlCol = v;
  w_FlgSCol = false;
}

void TJGdata::S_Attr(Integer att) {
  S_Attr((att & 1) != 0, (att & 2) != 0, (att & 4) != 0, (att & 8) != 0, (att & 16) != 0);
}

void TJGdata::S_Attr(bool f1, bool f2, bool f3, bool f4, bool f5) {
  if (f1) SendMem(u"z1");
  if (f2) SendMem(u"z2");
  if (f3) SendMem(u"z3");
  if (f4 && !f5) SendMem(u"z4");
  if (f5) SendMem(u"z5");
}

void TJGdata::S_Attr(Integer f1, Integer f2, Integer f3, Integer f4, Integer f5) {
  S_Attr(f1 != 0, f2 != 0, f3 != 0, f4 != 0, f5 != 0);
}

}  // namespace jwkeys
