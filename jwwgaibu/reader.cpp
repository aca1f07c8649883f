// Fields to stored entities: the line table, what each line kind stores.
// Each line, split into fields, is matched against the table's rows, first
// matching row wins, and stores a setting, changes the attribute state or
// stores an entity. OpenTempFile leads the file there: the first look sizes
// the storage, then the lines come (read ahead on a second thread for a
// large file) and lines of four plain numbers go straight to the last row.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "jwwgaibu/first_look.h"
#include "jwwgaibu/helper_thread.h"
#include "jwwgaibu/jwwgaibu.h"
#include "jwwgaibu/line_fields.h"
#include "jwwgaibu/line_runs.h"
#include "jwwgaibu/scan.h"
#include "jwwgaibu/text_codes.h"
#include "jwwgaibu/text_file.h"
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

bool TJGdata::OpenTempFile(const std::u16string& fn) {
  MojiCode = false;
  if (!FileExistsSafe(platform_, fn)) return false;
  const ReadTuning library_tuning;
  const ReadTuning& tuning = read_tuning_ != nullptr ? *read_tuning_ : library_tuning;
  // A first look over the file sizes the storage; a file that cannot be read
  // to its end here leaves the model as it was.
  const FirstLook look = LookOverFile(platform_, fn, tuning);
  if (!look.read) return false;
  if (!look.utf16) look.counter.Reserve(*this, platform_);

  auto fields = std::make_unique<LineFields>();
  auto ascii = std::make_unique<AsciiFields>();
  std::u16string wide;
  std::array<double, 4> numbers{};
  TextEncoding encoding = TextEncoding::kAnsi;
  // Lines of ASCII, the bulk of a file, are read as bytes: a line of four
  // numbers is stored from them directly, others are read as text.
  const auto other_ascii_line = [&](std::string_view line) {
    ascii->Split(line);
    if (ascii->n == 1 && ascii->f[0].empty()) return;
    if (!ascii->MayHaveCode()) {
      if (ascii->n == 4) {
        auto f = [&](int k) { return ReadNumberField(*ascii, line, k); };
        ReadFourNumbers(f(0), f(1), f(2), f(3));
      }
      return;
    }
    WidenFields(*ascii, line, wide, *fields);
    fields->bytes = ascii.get();
    fields->line = line;
    ReadFields(*fields);
  };
  const auto ascii_line = [&](std::string_view line) {
    if (ReadFourPlainNumbers(line, numbers)) {
      ReadFourNumbers(numbers[0], numbers[1], numbers[2], numbers[3]);
    } else {
      other_ascii_line(line);
    }
  };
  const auto text_line = [&](std::u16string_view line) { ReadTempLine(line, *fields); };
  // A large file is read and split, and its lines of four numbers read, on a
  // second thread ahead of the storing.
  bool read = false;
  if (!look.utf16 && look.bytes >= tuning.thread_bytes) {
    read = ReadLinesAhead(
        platform_, fn, tuning, &encoding, &ReadFourPlainNumbers,
        [&](const FourNumbers& v) { ReadFourNumbers(v[0], v[1], v[2], v[3]); }, other_ascii_line,
        text_line);
  } else if (const std::unique_ptr<FileReader> file = platform_.OpenForReading(fn)) {
    read = ReadLinesOfFile(platform_, *file, tuning, &encoding, ascii_line, text_line);
  }
  MojiCode = encoding == TextEncoding::kUtf8Bom;
  FileEncoding = encoding;
  return read;
}

void TJGdata::ReadTempLine(const std::u16string& line) {
  auto fields = std::make_unique<LineFields>();
  ReadTempLine(line, *fields);
}

void TJGdata::ReadTempLine(std::u16string_view line, LineFields& fields) {
  fields.bytes = nullptr;
  fields.Split(line);
  ReadFields(fields);
}

void TJGdata::ReadFields(const LineFields& fields) {
  if (fields.n == 1 && fields.f[0].empty()) return;
  // No entity code matches a row of settings or attributes, so the entity
  // rows, which most coded lines are, can be tried first.
  if (fields.MayHaveCode() &&
      (ReadEntityLine(fields) || ReadSettingLine(fields) || ReadAttributeLine(fields))) {
    return;
  }
  if (fields.n == 4) ReadFourNumbers(fields.F(0), fields.F(1), fields.F(2), fields.F(3));
}

bool TJGdata::ReadSettingLine(const LineFields& f) {
  const std::u16string_view code = f[0];
  const int n = f.n;
  if (f.FirstHoldsFile()) {
    ZumenFile = code.substr(5);
  } else if (code == u"hk" && n >= 2) {
    Jikukaku = f.F(1);
  } else if (code == u"hs" && n >= 17) {
    for (int g = 0; g < 16; ++g) LGrpScale[static_cast<std::size_t>(g)] = f.F(g + 1);
  } else if (code == u"hzs" && n >= 3) {
    ZumenXsize = f.F(1);
    ZumenYsize = f.F(2);
  } else if ((code == u"hcw" || code == u"hch" || code == u"hcd" || code == u"hcc") && n >= 11) {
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
  } else if (code == u"bz") {
    Zusun = true;
  } else if (code == u"hn" && n >= 5) {
    AreaX1 = f.F(1);
    AreaY1 = f.F(2);
    AreaX2 = f.F(3);
    AreaY2 = f.F(4);
  } else if (code == u"hrgb" && n >= 9) {
    // RGB holds 356 values; later ones have nowhere to go.
    const int last = std::min(n - 1, 356);
    for (int k = 1; k <= last; ++k) RGB[static_cast<std::size_t>(k)] = f.I(k);
  } else if (code.starts_with(u"lgn") || code.starts_with(u"lyn")) {
    std::u16string name(code.substr(3));
    for (int k = 1; k < n; ++k) {
      name += u' ';
      name += f[k];
    }
    if (code[1] == u'g') {
      if (std::u16string* slot = Entry(LGrpName, w_LGrp)) *slot = std::move(name);
    } else {
      if (std::u16string* slot = Entry(LayName, LayerIndex(w_LGrp, w_Lay))) {
        *slot = std::move(name);
      }
    }
  } else {
    return false;
  }
  return true;
}

bool TJGdata::ReadAttributeLine(const LineFields& f) {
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
  if (code.starts_with(u"lg")) {
    take(w_FlgLGrp, CurLGrp, w_LGrp, HexDigit(code));
    if (Integer* slot = Entry(LGrpStat, w_LGrp); slot != nullptr && n >= 2) *slot = f.I(1);
  } else if (code.starts_with(u"ly")) {
    take(w_FlgLay, CurLay, w_Lay, HexDigit(code));
    if (Integer* slot = Entry(LayStat, LayerIndex(w_LGrp, w_Lay)); slot != nullptr && n >= 2) {
      *slot = f.I(1);
    }
  } else if (code.starts_with(u"lc")) {
    take(w_FlgCol, CurCol, w_Col, StrToIntZero(code.substr(2)));
    if (w_Col == 10 && n >= 2) w_SlCol = f.I(1);
  } else if (code.starts_with(u"lt")) {
    take(w_FlgLtp, CurLtp, w_Ltp, StrToIntZero(code.substr(2)));
  } else if (code.starts_with(u"lw")) {
    take(w_FlgWid, CurWid, w_Wid, StrToIntZero(code.substr(2)));
    WidF = true;
  } else if (code.starts_with(u"cn$")) {
    if (CurFont.empty()) CurFont = code.substr(3);
    w_Font = code.substr(3);
  } else if (code.starts_with(u"cn")) {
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
  } else if (code.starts_with(u"cc")) {
    const Integer v = StrToIntZero(ThirdChar(code));
    w_Mbs = (v < 0 || v > 8) ? 0 : v;
  } else if (code.size() == 2 && code[0] == u'z' && code[1] >= u'1' && code[1] <= u'5') {
    w_Attr |= 1 << (code[1] - u'1');
    return true;  // the one attribute line that leaves an open polyline open
  } else if (code.starts_with(u"pn")) {
    w_PtCol = StrToIntZero(code.substr(2));
  } else if (code == u"pl") {
    ++w_CrvNo;
    w_CrvFl = true;
    w_DimFl = false;
    return true;
  } else if (code == u"msg") {
    w_DimFl = true;
  } else if (code == u"#") {
    w_DimFl = false;
  } else if (code.starts_with(u"hp") && n >= 3) {
    std::u16string_view number = code.substr(2);
    Integer sta = 0;
    static constexpr std::u16string_view kMarks[] = {u"-", u"ln", u"ci", u"ch"};
    for (Integer m = 0; m < 4; ++m) {
      const std::size_t at = code.find(kMarks[m]);
      if (at != std::u16string_view::npos) {
        number = code.substr(2, at - 2);
        sta = m + 1;
      }
    }
    const Integer k = StrToIntZero(number);
    if (k >= 1 && k <= 99) {
      if (TJwwIndPoint* slot = Entry(IPoints, k)) *slot = TJwwIndPoint{true, f.F(1), f.F(2), sta};
      ++IPointN;
    }
    return true;
  } else if (code.starts_with(u"hhp")) {
    std::u16string_view number = code.substr(3);
    for (std::u16string_view mark : {u"ln", u"ci", u"ch"}) {
      const std::size_t at = code.find(mark);
      if (at != std::u16string_view::npos) number = code.substr(3, at - 3);
    }
    w_IPNo = StrToIntZero(number);
    return true;
  } else {
    return false;
  }
  w_CrvFl = false;
  return true;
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

bool TJGdata::ReadEntityLine(const LineFields& f) {
  const std::u16string_view code = f[0];
  const int n = f.n;
  const Integer text_code = TextNumber(code);
  if (code == u"ci" && n == 4) {
    TJwwEntCircle& c = StoreEntity(kEntCircle, EntCircN, EntCirc);
    c.cx = f.F(1);
    c.cy = f.F(2);
    c.cr = f.F(3);
  } else if (code == u"ci" && n >= 8) {
    TJwwEntArc& a = StoreEntity(kEntArc, EntArcN, EntArc);
    a.cx = f.F(1);
    a.cy = f.F(2);
    a.cr = f.F(3);
    a.sa = f.F(4);
    a.ea = f.F(5);
    a.he = f.F(6);
    a.ka = f.F(7);
  } else if (text_code >= 0 && n >= 6) {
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
  } else if (code == u"pt" && n == 3) {
    TJwwEntPnt& p = StoreEntity(kEntPoint, EntPntN, EntPnt);
    p.px = f.F(1);
    p.py = f.F(2);
    p.att.Col = w_PtCol;
  } else if (code == u"pt" && n >= 6) {
    TJwwEntMark& m = StoreEntity(kEntMark, EntMarkN, EntMark);
    m.px = f.F(1);
    m.py = f.F(2);
    m.att.Col = w_PtCol;
    m.bai = f.F(3);
    m.ang = f.F(4);
    m.cod = f.I(5);
  } else if (code == u"BL" && n >= 4) {
    TJwwEntBlk& b = StoreEntity(kEntBlock, EntBlkN, EntBlk);
    b.px = f.F(1);
    b.py = f.F(2);
    b.nam = f[3];
  } else if (code == u"sl" && (n == 5 || n == 7 || n >= 9)) {
    ReadSolidCorners(f);
  } else if ((code == u"sc" || code == u"se") && n >= 9) {
    TJwwEntSldC& s = code[1] == u'c' ? StoreEntity(kEntSolidC, EntSldCN, EntSldC)
                                     : StoreEntity(kEntSolidE, EntSldEN, EntSldE);
    s.Color = w_SlCol;
    s.cx = f.F(1);
    s.cy = f.F(2);
    s.cr = f.F(3);
    s.he = f.F(4);
    s.ka = f.F(5);
    s.sa = f.F(6);
    s.da = f.F(7);
    s.fl = f.I(8);
  } else if ((code == u"so" || code == u"sg") && n >= 9) {
    TJwwEntSldD& s = code[1] == u'o' ? StoreEntity(kEntSolidO, EntSldON, EntSldO)
                                     : StoreEntity(kEntSolidG, EntSldGN, EntSldG);
    s.Color = w_SlCol;
    s.cx = f.F(1);
    s.cy = f.F(2);
    s.cr = f.F(3);
    s.he = f.F(4);
    s.ka = f.F(5);
    s.sa = f.F(6);
    s.da = f.F(7);
    s.ri = f.F(8);
  } else {
    return false;
  }
  w_Attr = 0;
  w_IPNo = 0;
  w_CrvFl = false;
  w_DimFl = false;
  return true;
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
