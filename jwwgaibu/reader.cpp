// Fields to stored entities: what each row of the line table stores.
// Each line, split into fields, gets its row from the table (line_table.cpp)
// and stores a setting, changes the attribute state or stores an entity.
// OpenTempFile (open_temp_file.cpp) leads the file's lines here.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "jwwgaibu/jwwgaibu.h"
#include "jwwgaibu/kinds.h"
#include "jwwgaibu/line_fields.h"
#include "jwwgaibu/line_table.h"
#include "jwwgaibu/text_codes.h"
#include "myfunc/myfunc.h"

namespace jwkeys {

namespace {

// The character after a two-letter code, as the one-digit numbers of "lg",
// "ly" and "cc" read it.
std::u16string_view ThirdChar(std::u16string_view s) { return s.substr(2, 1); }

Integer HexDigit(std::u16string_view code) {
  std::u16string text = u"$";
  text += ThirdChar(code);
  const Integer v = StrToIntZero(text);
  return (v < 0 || v > 15) ? 0 : v;
}

// The entry at index, or null outside the table. The reader sets the layer
// group and layer within 0 to 15 itself, but S_LGrp, S_Lay and the A_
// setters store any number in the same state, and a file may be read after
// them; such a name or state has no entry to go to and is dropped.
template <typename T>
T* Entry(std::vector<T>& table, std::int64_t index) {
  if (index < 0 || index >= static_cast<std::int64_t>(table.size())) return nullptr;
  return &table[static_cast<std::size_t>(index)];
}

std::int64_t LayerIndex(Integer group, Integer layer) {
  if (layer < 0 || layer > 15) return -1;
  return 16 * static_cast<std::int64_t>(group) + layer;
}

struct Point {
  double x, y;
};

bool Same(Point a, Point b) {
  return std::fabs(a.x - b.x) <= 1e-12 && std::fabs(a.y - b.y) <= 1e-12;
}

}  // namespace

void TJGdata::ReadTempLine(const std::u16string& line) {
  auto fields = std::make_unique<LineFields>();
  fields->Split(line);
  ReadFields(*fields);
}

LineRow TJGdata::ReadFields(const LineFields& f) {
  const LineRow row = RowOf(f);
  if (row == LineRow::kLine) {
    ReadFourNumbers(f.F(0), f.F(1), f.F(2), f.F(3));
  } else if (row >= LineRow::kCircle) {
    ReadEntityLine(row, f);
  } else if (row >= LineRow::kGroup) {
    ReadAttributeLine(row, f);
  } else if (row >= LineRow::kFile) {
    ReadSettingLine(row, f);
  }
  return row;
}

void TJGdata::ReadSettingLine(LineRow row, const LineFields& f) {
  const std::u16string_view code = f[0];
  const int n = f.n;
  switch (row) {
    case LineRow::kFile:
      ZumenFile = code.substr(5);
      break;
    case LineRow::kAxisAngle:
      Jikukaku = f.F(1);
      break;
    case LineRow::kGroupScale:
      for (int g = 0; g < 16; ++g) LGrpScale[static_cast<std::size_t>(g)] = f.F(g + 1);
      break;
    case LineRow::kPaperSize:
      ZumenXsize = f.F(1);
      ZumenYsize = f.F(2);
      break;
    case LineRow::kTextSizes:
      for (int k = 1; k <= 10; ++k) {
        TJwwMojisyu& m = Mojisyu[static_cast<std::size_t>(k)];
        switch (code[2]) {
          case u'w':
            m.mw = f.F(k);
            break;
          case u'h':
            m.mh = f.F(k);
            break;
          case u'd':
            m.md = f.F(k);
            break;
          default:
            m.mc = f.I(k);
            break;
        }
      }
      break;
    case LineRow::kZusun:
      Zusun = true;
      break;
    case LineRow::kArea:
      AreaX1 = f.F(1);
      AreaY1 = f.F(2);
      AreaX2 = f.F(3);
      AreaY2 = f.F(4);
      break;
    case LineRow::kRgb: {
      // RGB holds 356 values; later ones have nowhere to go.
      const int last = std::min(n - 1, 356);
      for (int k = 1; k <= last; ++k) RGB[static_cast<std::size_t>(k)] = f.I(k);
      break;
    }
    default: {  // a group or layer name
      std::u16string name(code.substr(3));
      for (int k = 1; k < n; ++k) {
        name += u' ';
        name += f[k];
      }
      if (row == LineRow::kGroupName) {
        if (std::u16string* slot = Entry(LGrpName, w_LGrp)) *slot = std::move(name);
      } else if (std::u16string* slot = Entry(LayName, LayerIndex(w_LGrp, w_Lay))) {
        *slot = std::move(name);
      }
      break;
    }
  }
}

void TJGdata::ReadAttributeLine(LineRow row, const LineFields& f) {
  const std::u16string_view code = f[0];
  const int n = f.n;
  // The first value of an attribute in the file is also its current value.
  auto take = [](bool& flag, Integer& cur, Integer& w, Integer v) {
    if (flag) {
      cur = v;
      flag = false;
    }
    w = v;
  };
  switch (row) {
    case LineRow::kGroup:
      take(w_FlgLGrp, CurLGrp, w_LGrp, HexDigit(code));
      if (Integer* slot = Entry(LGrpStat, w_LGrp); slot != nullptr && n >= 2) *slot = f.I(1);
      break;
    case LineRow::kLayer:
      take(w_FlgLay, CurLay, w_Lay, HexDigit(code));
      if (Integer* slot = Entry(LayStat, LayerIndex(w_LGrp, w_Lay)); slot != nullptr && n >= 2) {
        *slot = f.I(1);
      }
      break;
    case LineRow::kColour:
      take(w_FlgCol, CurCol, w_Col, StrToIntZero(code.substr(2)));
      if (w_Col == 10 && n >= 2) w_SlCol = f.I(1);
      break;
    case LineRow::kLineType:
      take(w_FlgLtp, CurLtp, w_Ltp, StrToIntZero(code.substr(2)));
      break;
    case LineRow::kWidth:
      take(w_FlgWid, CurWid, w_Wid, StrToIntZero(code.substr(2)));
      WidF = true;
      break;
    case LineRow::kFont:
      if (CurFont.empty()) CurFont = code.substr(3);
      w_Font = code.substr(3);
      break;
    case LineRow::kTextKind: {
      const Integer v = StrToIntZero(code.substr(2));
      const bool sizes = v == 0 && n >= 5;
      if (w_FlgMjs) {
        CurMjs = v;
        if (sizes) {
          CurMjsW = f.F(1);
          CurMjsH = f.F(2);
          CurMjsD = f.F(3);
          CurMjsC = f.I(4);
        }
        w_FlgMjs = false;
      }
      w_Mjs = v;
      if (sizes) {
        w_MjsW = f.F(1);
        w_MjsH = f.F(2);
        w_MjsD = f.F(3);
        w_MjsC = f.I(4);
      }
      break;
    }
    case LineRow::kTextBase: {
      const Integer v = StrToIntZero(ThirdChar(code));
      w_Mbs = (v < 0 || v > 8) ? 0 : v;
      break;
    }
    case LineRow::kFlag:
      w_Attr |= 1 << (code[1] - u'1');
      return;  // the one attribute line that leaves an open polyline open
    case LineRow::kPointColour:
      w_PtCol = StrToIntZero(code.substr(2));
      break;
    case LineRow::kPolyline:
      ++w_CrvNo;
      w_CrvFl = true;
      w_DimFl = false;
      return;
    case LineRow::kDimension:
      w_DimFl = true;
      break;
    case LineRow::kDimensionEnd:
      w_DimFl = false;
      break;
    case LineRow::kIndicated: {
      const auto [k, sta] = IndicatedPointNumber(code);
      if (TJwwIndPoint* slot = Entry(IPoints, k)) *slot = TJwwIndPoint{true, f.F(1), f.F(2), sta};
      ++IPointN;
      return;
    }
    default: {  // the indicated point of the next entity
      std::u16string_view number = code.substr(3);
      // The marks that pick an entity.
      for (std::size_t m = kMarkLine; m < kPointMarks.size(); ++m) {
        const std::size_t at = code.find(kPointMarks[m]);
        if (at != std::u16string_view::npos) number = code.substr(3, at - 3);
      }
      w_IPNo = StrToIntZero(number);
      return;
    }
  }
  w_CrvFl = false;
}

void TJGdata::FillText(TJwwEntText& t, Integer code, const LineFields& f) const {
  t.no = code;
  FillTextStyle(t);
  t.x1 = f.F(1);
  t.y1 = f.F(2);
  t.x2 = f.F(3);
  t.y2 = f.F(4);
  t.st = f[5];
}

void TJGdata::ReadEntityLine(LineRow row, const LineFields& f) {
  const std::u16string_view code = f[0];
  switch (row) {
    case LineRow::kCircle: {
      TJwwEntCircle& c = StoreEntity(kEntCircle, EntCircN, EntCirc);
      c.cx = f.F(1);
      c.cy = f.F(2);
      c.cr = f.F(3);
      break;
    }
    case LineRow::kArc: {
      TJwwEntArc& a = StoreEntity(kEntArc, EntArcN, EntArc);
      a.cx = f.F(1);
      a.cy = f.F(2);
      a.cr = f.F(3);
      a.sa = f.F(4);
      a.ea = f.F(5);
      a.he = f.F(6);
      a.ka = f.F(7);
      break;
    }
    case LineRow::kText: {
      const Integer text_code = TextNumber(code);
      if (w_DimFl && text_code == 2) {
        TJwwEntDim& d = StoreEntity(kEntDim, EntDimN, EntDim);
        CopyEntAttr(d.lin.att, EntSunLine.att);
        d.lin.CrvNo = 0;
        d.lin.x1 = EntSunLine.x1;
        d.lin.y1 = EntSunLine.y1;
        d.lin.x2 = EntSunLine.x2;
        d.lin.y2 = EntSunLine.y2;
        MakeEntAttr(d.txt.att);
        FillText(d.txt, 2, f);
      } else {
        FillText(StoreEntity(kEntText, EntTextN, EntText), text_code, f);
      }
      break;
    }
    case LineRow::kPoint: {
      TJwwEntPnt& p = StoreEntity(kEntPoint, EntPntN, EntPnt);
      p.px = f.F(1);
      p.py = f.F(2);
      p.att.Col = w_PtCol;
      break;
    }
    case LineRow::kMark: {
      TJwwEntMark& m = StoreEntity(kEntMark, EntMarkN, EntMark);
      m.px = f.F(1);
      m.py = f.F(2);
      m.att.Col = w_PtCol;
      m.bai = f.F(3);
      m.ang = f.F(4);
      m.cod = f.I(5);
      break;
    }
    case LineRow::kBlock: {
      TJwwEntBlk& b = StoreEntity(kEntBlock, EntBlkN, EntBlk);
      b.px = f.F(1);
      b.py = f.F(2);
      b.nam = f[3];
      break;
    }
    case LineRow::kSolid:
      ReadSolidCorners(f);
      break;
    default: {  // "sc" and "se" end in a flag, "so" and "sg" in an inner radius
      auto fill = [&](auto& s) {
        s.Color = w_SlCol;
        s.cx = f.F(1);
        s.cy = f.F(2);
        s.cr = f.F(3);
        s.he = f.F(4);
        s.ka = f.F(5);
        s.sa = f.F(6);
        s.da = f.F(7);
        if constexpr (std::is_same_v<std::decay_t<decltype(s)>, TJwwEntSldC>) {
          s.fl = f.I(8);
        } else {
          s.ri = f.F(8);
        }
      };
      switch (code[1]) {
        case u'c':
          fill(StoreEntity(kEntSolidC, EntSldCN, EntSldC));
          break;
        case u'e':
          fill(StoreEntity(kEntSolidE, EntSldEN, EntSldE));
          break;
        case u'o':
          fill(StoreEntity(kEntSolidO, EntSldON, EntSldO));
          break;
        default:
          fill(StoreEntity(kEntSolidG, EntSldGN, EntSldG));
          break;
      }
      break;
    }
  }
  w_Attr = 0;
  w_IPNo = 0;
  w_CrvFl = false;
  w_DimFl = false;
}

// A line entity, or the dimension line of the dimension being read. Polyline
// and dimension state stay as they are.
void TJGdata::ReadFourNumbers(double x1, double y1, double x2, double y2) {
  TJwwEntLine* line = &EntSunLine;
  if (w_DimFl) {
    MakeEntAttr(EntSunLine.att);
  } else {
    line = &StoreEntity(kEntLine, EntLineN, EntLine);
  }
  line->CrvNo = (!w_DimFl && w_CrvFl) ? w_CrvNo : 0;
  line->x1 = x1;
  line->y1 = y1;
  line->x2 = x2;
  line->y2 = y2;
  w_Attr = 0;
  w_IPNo = 0;
}

void TJGdata::ReadSolidCorners(const LineFields& f) {
  const Point p1{f.F(1), f.F(2)}, p2{f.F(3), f.F(4)}, p3{f.F(5), f.F(6)}, p4{f.F(7), f.F(8)};
  auto solid2 = [this](Point a, Point b) {
    TJwwEntSld2& s = StoreEntity(kEntSolid2, EntSld2N, EntSld2);
    s.Color = w_SlCol;
    s.x1 = a.x, s.y1 = a.y, s.x2 = b.x, s.y2 = b.y;
  };
  auto solid3 = [this](Point a, Point b, Point c) {
    TJwwEntSld3& s = StoreEntity(kEntSolid3, EntSld3N, EntSld3);
    s.Color = w_SlCol;
    s.x1 = a.x, s.y1 = a.y, s.x2 = b.x, s.y2 = b.y, s.x3 = c.x, s.y3 = c.y;
  };
  if (f.n == 5) {
    solid2(p1, p2);
  } else if (f.n == 7) {
    if (Same(p1, p2)) {
      solid2(p1, p3);
    } else if (Same(p2, p3)) {
      solid2(p1, p2);
    } else {
      solid3(p1, p2, p3);
    }
  } else if (Same(p2, p1) && Same(p3, p1)) {
    solid2(p1, p4);
  } else if (Same(p3, p2) && Same(p4, p2)) {
    solid2(p1, p2);
  } else if (Same(p2, p1) && Same(p4, p3)) {
    solid2(p1, p3);
  } else if (Same(p4, p1) || Same(p4, p2) || Same(p4, p3)) {
    solid3(p1, p2, p3);
  } else if (Same(p3, p1) || Same(p3, p2)) {
    solid3(p1, p2, p4);
  } else if (Same(p2, p1)) {
    solid3(p1, p3, p4);
  } else {
    TJwwEntSld4& s = StoreEntity(kEntSolid4, EntSld4N, EntSld4);
    s.Color = w_SlCol;
    s.x1 = p1.x, s.y1 = p1.y, s.x2 = p2.x, s.y2 = p2.y;
    s.x3 = p3.x, s.y3 = p3.y, s.x4 = p4.x, s.y4 = p4.y;
  }
}

}  // namespace jwkeys
