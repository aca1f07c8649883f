// frame_transform: an external transformation written in C++ on TJGdata.
//
// It draws a rectangular frame around the entities the user selected: it
// reads JWC_TEMP.TXT, measures what Jw_cad wrote into it, and writes four
// lines back, which Jw_cad adds to the drawing when the BAT ends. Call it
// from a BAT such as
//
//   REM Frame around the selection
//   REM #jww
//   REM #cd
//   REM #h1
//   REM #e
//   frame_transform.exe JWC_TEMP.TXT 5
//
// Arguments: the exchange file (default JWC_TEMP.TXT in the current
// folder) and the margin between the entities and the frame in drawing
// units (default 5).
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "jwwgaibu/jwwgaibu.h"
#include "myfunc/myfunc.h"
#include "platform/system_platform.h"

namespace {

struct Box {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool empty = true;
  void Add(double x, double y) {
    if (empty) {
      x1 = x2 = x;
      y1 = y2 = y;
      empty = false;
      return;
    }
    x1 = std::min(x1, x);
    x2 = std::max(x2, x);
    y1 = std::min(y1, y);
    y2 = std::max(y2, y);
  }
};

// The extent of what Jw_cad handed over: line ends, circles and arcs by their
// full circle, text base points, points, solid corners.
Box Measure(const jwkeys::TJGdata& jg) {
  Box box;
  for (int i = 0; i < jg.EntLineN; ++i) {
    box.Add(jg.EntLine[i].x1, jg.EntLine[i].y1);
    box.Add(jg.EntLine[i].x2, jg.EntLine[i].y2);
  }
  for (int i = 0; i < jg.EntCircN; ++i) {
    const auto& c = jg.EntCirc[i];
    box.Add(c.cx - c.cr, c.cy - c.cr);
    box.Add(c.cx + c.cr, c.cy + c.cr);
  }
  for (int i = 0; i < jg.EntArcN; ++i) {
    const auto& a = jg.EntArc[i];
    box.Add(a.cx - a.cr, a.cy - a.cr);
    box.Add(a.cx + a.cr, a.cy + a.cr);
  }
  for (int i = 0; i < jg.EntTextN; ++i) box.Add(jg.EntText[i].x1, jg.EntText[i].y1);
  for (int i = 0; i < jg.EntPntN; ++i) box.Add(jg.EntPnt[i].px, jg.EntPnt[i].py);
  for (int i = 0; i < jg.EntSld4N; ++i) {
    const auto& s = jg.EntSld4[i];
    box.Add(s.x1, s.y1);
    box.Add(s.x2, s.y2);
    box.Add(s.x3, s.y3);
    box.Add(s.x4, s.y4);
  }
  return box;
}

}  // namespace

int main(int argc, char** argv) {
  auto platform = jwkeys::MakeSystemPlatform();
  // The arguments as text. Not argv as it stands: on Windows argv is in the
  // ANSI code page, and a folder named 図面 would not arrive whole.
  std::vector<std::u16string> args = jwkeys::ProgramArguments(argc, argv);
  std::u16string path = !args.empty() ? args[0] : u"JWC_TEMP.TXT";
  double margin = args.size() > 1 ? jwkeys::StrToFloatZero(args[1]) : 5.0;

  jwkeys::TJGdata jg(*platform);
  if (!jg.OpenTempFile(path)) {
    std::fprintf(stderr, "frame_transform: cannot read %s\n", jwkeys::ToUtf8(path).c_str());
    return 1;
  }
  jg.S_Init();
  Box box = Measure(jg);
  if (box.empty) {
    // "he" lines are error messages that Jw_cad shows.
    jg.SendMem(u"heSelect the entities to frame first.");
  } else {
    jg.S_Col(2, 0);  // pen colour 2
    jg.S_Ltp(1, 0);  // solid line
    double x1 = box.x1 - margin, y1 = box.y1 - margin;
    double x2 = box.x2 + margin, y2 = box.y2 + margin;
    jg.S_Line(x1, y1, x2, y1);
    jg.S_Line(x2, y1, x2, y2);
    jg.S_Line(x2, y2, x1, y2);
    jg.S_Line(x1, y2, x1, y1);
    jg.S_Comment(u"frame_transform: frame drawn");
  }
  return jg.SaveTempFile(path) ? 0 : 1;
}
