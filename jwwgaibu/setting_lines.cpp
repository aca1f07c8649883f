// The settings lines Jw_cad writes at the head of the exchange file, from
// the model's own values: the writers beside the reader's setting rows
// (reader.cpp), which read each of them back to the same value.
#include <cstddef>
#include <string>

#include "jwwgaibu/jwwgaibu.h"
#include "myfunc/myfunc.h"

namespace jwkeys {

namespace {

// A group's or layer's state as Jw_cad writes it: two digits at least.
std::u16string StateText(Integer state) {
  std::u16string t = IntToText(state);
  if (t.size() < 2) t.insert(0, 2 - t.size(), u'0');
  return t;
}

}  // namespace

void TJGdata::SendScaleLines(bool paper_size) {
  SendAxisAngleLine();
  SendGroupScalesLine();
  if (paper_size) SendPaperSizeLine();
  SendTextSizeLines();
}

void TJGdata::SendAxisAngleLine() { SendMem(u"hk " + FloatToFileText(Jikukaku)); }

void TJGdata::SendGroupScalesLine() {
  std::u16string hs = u"hs";
  for (double s : LGrpScale) hs += u" " + FloatToFileText(s);
  SendMem(hs);
}

void TJGdata::SendPaperSizeLine() {
  SendMem(u"hzs " + FloatToFileText(ZumenXsize) + u" " + FloatToFileText(ZumenYsize));
}

void TJGdata::SendTextSizeLines() {
  for (const char16_t* code : {u"hcw", u"hch", u"hcd", u"hcc"}) {
    std::u16string line = code;
    for (std::size_t k = 1; k <= 10; ++k) {
      const TJwwMojisyu& m = Mojisyu[k];
      const double v = code[2] == u'w'   ? m.mw
                       : code[2] == u'h' ? m.mh
                       : code[2] == u'd' ? m.md
                                         : m.mc;
      line += u" " + FloatToFileText(v);
    }
    SendMem(line);
  }
}

void TJGdata::SendLayerLines() {
  for (std::size_t g = 0; g < 16; ++g) {
    SendMem(u"lg" + IntToHexText(static_cast<Integer>(g)) + u" " +
            StateText(g < LGrpStat.size() ? LGrpStat[g] : 0));
    SendMem(u"lgn" + (g < LGrpName.size() ? LGrpName[g] : u""));
    for (std::size_t l = 0; l < 16; ++l) {
      const std::size_t i = g * 16 + l;
      SendMem(u"ly" + IntToHexText(static_cast<Integer>(l)) + u" " +
              StateText(i < LayStat.size() ? LayStat[i] : 0));
      SendMem(u"lyn" + (i < LayName.size() ? LayName[i] : u""));
    }
  }
}

}  // namespace jwkeys
