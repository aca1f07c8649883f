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
  TJwwEntNo& entry = GrowForStore(EntN, EntNo);
  entry.yn = kind;
  entry.no = index;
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
