// Test-only access to the private attribute state and helpers of TJGdata.
// Included by the jwwgaibu tests; not part of the library's interface.
#ifndef JWKEYS_JWWGAIBU_TEST_ACCESS_H_
#define JWKEYS_JWWGAIBU_TEST_ACCESS_H_

#include <string>

#include "jwwgaibu/jwwgaibu.h"

namespace jwkeys {

struct TJGdataAccess {
  // Force flags.
  static bool& FlgLGrp(TJGdata& d) { return d.w_FlgLGrp; }
  static bool& FlgLay(TJGdata& d) { return d.w_FlgLay; }
  static bool& FlgCol(TJGdata& d) { return d.w_FlgCol; }
  static bool& FlgLtp(TJGdata& d) { return d.w_FlgLtp; }
  static bool& FlgWid(TJGdata& d) { return d.w_FlgWid; }
  static bool& FlgMjs(TJGdata& d) { return d.w_FlgMjs; }
  static bool& FlgMbs(TJGdata& d) { return d.w_FlgMbs; }
  static bool& FlgFont(TJGdata& d) { return d.w_FlgFont; }
  static bool& FlgPCol(TJGdata& d) { return d.w_FlgPCol; }
  static bool& FlgSCol(TJGdata& d) { return d.w_FlgSCol; }
  // True when all ten force flags are set.
  static bool AllFlagsSet(const TJGdata& d) {
    return d.w_FlgLGrp && d.w_FlgLay && d.w_FlgCol && d.w_FlgLtp && d.w_FlgWid && d.w_FlgMjs &&
           d.w_FlgMbs && d.w_FlgFont && d.w_FlgPCol && d.w_FlgSCol;
  }

  // Attribute values.
  static Integer& IPNo(TJGdata& d) { return d.w_IPNo; }
  static Integer& LGrp(TJGdata& d) { return d.w_LGrp; }
  static Integer& Lay(TJGdata& d) { return d.w_Lay; }
  static Integer& Col(TJGdata& d) { return d.w_Col; }
  static Integer& Ltp(TJGdata& d) { return d.w_Ltp; }
  static Integer& Wid(TJGdata& d) { return d.w_Wid; }
  static Integer& Mjs(TJGdata& d) { return d.w_Mjs; }
  static double& MjsW(TJGdata& d) { return d.w_MjsW; }
  static double& MjsH(TJGdata& d) { return d.w_MjsH; }
  static double& MjsD(TJGdata& d) { return d.w_MjsD; }
  static Integer& MjsC(TJGdata& d) { return d.w_MjsC; }
  static Integer& Mbs(TJGdata& d) { return d.w_Mbs; }
  static std::u16string& Font(TJGdata& d) { return d.w_Font; }
  static Integer& Attr(TJGdata& d) { return d.w_Attr; }
  static Integer& CrvNo(TJGdata& d) { return d.w_CrvNo; }
  static bool& CrvFl(TJGdata& d) { return d.w_CrvFl; }
  static bool& DimFl(TJGdata& d) { return d.w_DimFl; }
  static Integer& PtCol(TJGdata& d) { return d.w_PtCol; }
  static Integer& SlCol(TJGdata& d) { return d.w_SlCol; }

  // Private helpers.
  static void AddEntNo(TJGdata& d, Integer kind, Integer index) { d.AddEntNo(kind, index); }
  static void MakeEntAttr(const TJGdata& d, TJwwEntAttr& att) { d.MakeEntAttr(att); }
  static void ReadTempLine(TJGdata& d, const std::u16string& line) { d.ReadTempLine(line); }
  static Integer ConvCol(const TJGdata& d, Integer col) { return d.ConvCol(col); }
  static Integer ConvLtp(const TJGdata& d, Integer ltp) { return d.ConvLtp(ltp); }
  // Piece sizes and thread use for OpenTempFile (jwwgaibu/helper_thread.h);
  // tuning must outlive its use, null restores the library's own.
  static void SetReadTuning(TJGdata& d, const ReadTuning* tuning) { d.read_tuning_ = tuning; }
};

}  // namespace jwkeys

#endif  // JWKEYS_JWWGAIBU_TEST_ACCESS_H_
