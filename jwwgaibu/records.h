// The records of the drawing model, one per kind of Jw_cad entity.
// Each carries the attributes every entity has (TJwwEntAttr); EntKind
// numbers the kinds as the order list EntNo stores them. Part of the
// library's interface through jwwgaibu/jwwgaibu.h.
#ifndef JWKEYS_JWWGAIBU_RECORDS_H_
#define JWKEYS_JWWGAIBU_RECORDS_H_

#include <cstdint>
#include <string>

namespace jwkeys {

using Integer = std::int32_t;

// Attributes every entity carries.
struct TJwwEntAttr {
  Integer IPNo = 0;  // indicated point of the last "hhp" line; 0 = none
  Integer LGrp = 0;  // layer group 0..15
  Integer Lay = 0;   // layer 0..15
  Integer Col = 0;   // colour number; for solids 10 means the RGB Color
  Integer Ltp = 0;   // line type
  Integer Wid = 0;   // line width
  Integer Attr = 0;  // flag bits 1, 2, 4, 8, 16 ("z1" .. "z5")
};

// One entry of the entity order list.
struct TJwwEntNo {
  Integer yn = 0;  // kind 1..15
  Integer no = 0;  // 0-based index in the kind's array
};

struct TJwwIndPoint {
  bool flg = false;
  double x = 0.0;
  double y = 0.0;
  Integer sta = 0;  // the mark: 0 none, 1 "-", 2 "ln", 3 "ci", 4 "ch" (kPointMarks)
};

struct TJwwEntLine {
  TJwwEntAttr att;
  Integer CrvNo = 0;  // polyline number; 0 = not part of one
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct TJwwEntCircle {
  TJwwEntAttr att;
  double cx = 0, cy = 0, cr = 0;
};

struct TJwwEntArc {
  TJwwEntAttr att;
  double cx = 0, cy = 0, cr = 0;
  double sa = 0, ea = 0, he = 0, ka = 0;
};

struct TJwwEntText {
  TJwwEntAttr att;
  Integer no = 0;  // text code 0..9
  Integer cc = 0;  // Mbs value 0..8
  Integer cn = 0;  // text kind; 1..10 select an entry of Mojisyu
  double mw = 0, mh = 0, md = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::u16string fo;  // font
  std::u16string st;  // the text
};

struct TJwwEntPnt {
  TJwwEntAttr att;
  double px = 0, py = 0;
};

struct TJwwEntMark {
  TJwwEntAttr att;
  double px = 0, py = 0;
  double bai = 0;  // scale factor
  double ang = 0;
  Integer cod = 0;  // mark code
};

struct TJwwEntDim {
  TJwwEntAttr att;
  TJwwEntLine lin;
  TJwwEntText txt;
};

struct TJwwEntBlk {
  TJwwEntAttr att;
  double px = 0, py = 0;
  std::u16string nam;
};

struct TJwwEntSld2 {
  TJwwEntAttr att;
  Integer Color = 0;  // r + g*256 + b*65536
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct TJwwEntSld3 {
  TJwwEntAttr att;
  Integer Color = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
};

struct TJwwEntSld4 {
  TJwwEntAttr att;
  Integer Color = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
};

// "sc" and "se" solids.
struct TJwwEntSldC {
  TJwwEntAttr att;
  Integer Color = 0;
  double cx = 0, cy = 0, cr = 0, he = 0, ka = 0, sa = 0, da = 0;
  Integer fl = 0;
};

// "so" and "sg" solids.
struct TJwwEntSldD {
  TJwwEntAttr att;
  Integer Color = 0;
  double cx = 0, cy = 0, cr = 0, he = 0, ka = 0, sa = 0, da = 0;
  double ri = 0;  // inner radius, smaller than cr
};

struct TJwwPLine {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct TJwwMojisyu {
  double mw = 0, mh = 0, md = 0;
  Integer mc = 0;
};

// Entity kinds as EntNo stores them.
enum EntKind : Integer {
  kEntLine = 1,
  kEntCircle = 2,
  kEntArc = 3,
  kEntText = 4,
  kEntPoint = 5,
  kEntMark = 6,
  kEntDim = 7,
  kEntBlock = 8,
  kEntSolid2 = 9,
  kEntSolid3 = 10,
  kEntSolid4 = 11,
  kEntSolidC = 12,  // "sc"
  kEntSolidE = 13,  // "se"
  kEntSolidO = 14,  // "so"
  kEntSolidG = 15,  // "sg"
};

}  // namespace jwkeys

#endif  // JWKEYS_JWWGAIBU_RECORDS_H_
