#include <algorithm>
#include <vector>

#include "jwwgaibu/jwwgaibu.h"

namespace jwkeys {

const char16_t kDefaultFont[] = u"<\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF>";

namespace {

// clear() keeps the capacity; the model promises that the storage goes.
template <typename T>
void Release(std::vector<T>& v) {
  std::vector<T>().swap(v);
}

// The length the block rule gives an array of count entries: whole blocks
// of 1000.
std::size_t BlockLength(Integer count) {
  return count <= 0 ? 0 : (static_cast<std::size_t>(count) + 999) / 1000 * 1000;
}

}  // namespace

TJGdata::TJGdata(Platform& platform) : platform_(platform) { DataInit(); }

TJGdata::~TJGdata() { DataFree(); }

void TJGdata::DataInit() {
  // Every array starts empty and without storage, the fixed tables at their
  // length with zero entries.
  DataFree();
  IPoints.resize(100);
  LGrpStat.resize(16);
  LGrpName.resize(16);
  LayStat.resize(256);
  LayName.resize(256);

  // The attribute state starts as S_Init leaves it; the one-entity values and
  // the polyline and dimension state start empty.
  S_Init();
  w_IPNo = 0;
  w_Attr = 0;
  w_CrvNo = 0;
  w_CrvFl = false;
  w_DimFl = false;

  MojiCode = false;
  Jikukaku = 0.0;
  ZumenFile.clear();
  LGrpScale.fill(1.0);
  ZumenXsize = 1189.0;
  ZumenYsize = 841.0;
  // Entry 0 is unused; it is given the same values so that it never holds
  // anything odd.
  Mojisyu.fill(TJwwMojisyu{3.0, 3.0, 0.0, 2});
  Zusun = false;
  AreaX1 = AreaY1 = AreaX2 = AreaY2 = 0.0;
  CurLGrp = 0;
  CurLay = 0;
  CurCol = 1;
  CurLtp = 1;
  CurWid = 0;
  CurMjs = 1;
  CurMjsW = 2.0;
  CurMjsH = 2.0;
  CurMjsD = 0.0;
  CurMjsC = 1;
  CurFont.clear();
  IPointN = 0;
  WidF = false;

  EntN = 0;
  EntLineN = EntCircN = EntArcN = EntTextN = EntPntN = EntMarkN = EntDimN = EntBlkN = 0;
  EntSld2N = EntSld3N = EntSld4N = EntSldCN = EntSldEN = EntSldON = EntSldGN = 0;
  EntSunLine = TJwwEntLine{};
  EntSunLine.att.Col = 1;
  EntSunLine.att.Ltp = 1;
  EntSunLine.x2 = 1.0;

  t_MemN = 0;
  t_PLineN = 0;
  aCol = 0;
  aSCol = 0;
  last_read_ = ReadReport();
}

void TJGdata::DataFree() {
  Release(LGrpStat);
  Release(LGrpName);
  Release(LayStat);
  Release(LayName);
  Release(IPoints);
  Release(EntNo);
  Release(EntLine);
  Release(EntCirc);
  Release(EntArc);
  Release(EntText);
  Release(EntPnt);
  Release(EntMark);
  Release(EntDim);
  Release(EntBlk);
  Release(EntSld2);
  Release(EntSld3);
  Release(EntSld4);
  Release(EntSldC);
  Release(EntSldE);
  Release(EntSldO);
  Release(EntSldG);
  t_Mem.Release();
  Release(t_PLine);
}

void TJGdata::CopyEntAttr(TJwwEntAttr& a1, TJwwEntAttr a2) { a1 = a2; }

void TJGdata::AddEntNo(Integer kind, Integer index) {
  if (exact_lengths_) {
    ++EntN;
    EntNo.push_back({kind, index});
    return;
  }
  TJwwEntNo& entry = GrowForStore(EntN, EntNo);
  entry.yn = kind;
  entry.no = index;
}

void TJGdata::ExactLengths(bool on) {
  exact_lengths_ = on;
  // The entries past a count are empty records either way, so cutting them
  // off and adding them back changes nothing a program can see.
  auto fit = [on](auto& array, Integer count) {
    array.resize(on ? static_cast<std::size_t>(std::max(count, 0)) : BlockLength(count));
  };
  fit(EntNo, EntN);
  fit(EntLine, EntLineN);
  fit(EntCirc, EntCircN);
  fit(EntArc, EntArcN);
  fit(EntText, EntTextN);
  fit(EntPnt, EntPntN);
  fit(EntMark, EntMarkN);
  fit(EntDim, EntDimN);
  fit(EntBlk, EntBlkN);
  fit(EntSld2, EntSld2N);
  fit(EntSld3, EntSld3N);
  fit(EntSld4, EntSld4N);
  fit(EntSldC, EntSldCN);
  fit(EntSldE, EntSldEN);
  fit(EntSldO, EntSldON);
  fit(EntSldG, EntSldGN);
}

void TJGdata::MakeEntAttr(TJwwEntAttr& att) const {
  att.IPNo = w_IPNo;
  att.LGrp = w_LGrp;
  att.Lay = w_Lay;
  att.Col = w_Col;
  att.Ltp = w_Ltp;
  att.Wid = w_Wid;
  att.Attr = w_Attr;
}

}  // namespace jwkeys
