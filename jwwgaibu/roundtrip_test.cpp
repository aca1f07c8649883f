// Reading an exchange file, writing the whole model back with S_EntAllp and
// reading that again gives the same entities in the same order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "jwwgaibu/jwwgaibu.h"
#include "jwwgaibu/output_test_util.h"
#include "myfunc/myfunc.h"
#include "platform/system_platform.h"

namespace jwkeys {
namespace {

std::string Num(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

std::string Att(const TJwwEntAttr& a) {
  std::ostringstream s;
  s << "[ip" << a.IPNo << " lg" << a.LGrp << " ly" << a.Lay << " c" << a.Col << " t" << a.Ltp
    << " w" << a.Wid << " z" << a.Attr << "]";
  return s.str();
}

std::string Text(const TJwwEntText& t) {
  return Att(t.att) + " no" + std::to_string(t.no) + " cc" + std::to_string(t.cc) + " cn" +
         std::to_string(t.cn) + " " + Num(t.mw) + " " + Num(t.mh) + " " + Num(t.md) + " " +
         Num(t.x1) + " " + Num(t.y1) + " " + Num(t.x2) + " " + Num(t.y2) + " font=" + ToUtf8(t.fo) +
         " text=" + ToUtf8(t.st);
}

// The fields of one stored entity, one readable line.
std::string Fields(const TJwwEntLine& e) {
  return Att(e.att) + " crv" + std::to_string(e.CrvNo) + " " + Num(e.x1) + " " + Num(e.y1) + " " +
         Num(e.x2) + " " + Num(e.y2);
}

std::string Fields(const TJwwEntCircle& e) {
  return Att(e.att) + " " + Num(e.cx) + " " + Num(e.cy) + " " + Num(e.cr);
}

std::string Fields(const TJwwEntArc& e) {
  return Att(e.att) + " " + Num(e.cx) + " " + Num(e.cy) + " " + Num(e.cr) + " " + Num(e.sa) + " " +
         Num(e.ea) + " " + Num(e.he) + " " + Num(e.ka);
}

std::string Fields(const TJwwEntMark& e) {
  return Att(e.att) + " " + Num(e.px) + " " + Num(e.py) + " " + Num(e.bai) + " " + Num(e.ang) +
         " " + std::to_string(e.cod);
}

std::string Fields(const TJwwEntDim& e) {
  return Att(e.att) + " line " + Att(e.lin.att) + " " + Num(e.lin.x1) + " " + Num(e.lin.y1) + " " +
         Num(e.lin.x2) + " " + Num(e.lin.y2) + " text " + Text(e.txt);
}

std::string Fields(const TJwwEntSld2& e) {
  return Att(e.att) + " rgb" + std::to_string(e.Color) + " " + Num(e.x1) + " " + Num(e.y1) + " " +
         Num(e.x2) + " " + Num(e.y2);
}

std::string Fields(const TJwwEntSld3& e) {
  return Att(e.att) + " rgb" + std::to_string(e.Color) + " " + Num(e.x1) + " " + Num(e.y1) + " " +
         Num(e.x2) + " " + Num(e.y2) + " " + Num(e.x3) + " " + Num(e.y3);
}

std::string Fields(const TJwwEntSld4& e) {
  return Att(e.att) + " rgb" + std::to_string(e.Color) + " " + Num(e.x1) + " " + Num(e.y1) + " " +
         Num(e.x2) + " " + Num(e.y2) + " " + Num(e.x3) + " " + Num(e.y3) + " " + Num(e.x4) + " " +
         Num(e.y4);
}

std::string Fields(const TJwwEntSldC& e) {
  return Att(e.att) + " rgb" + std::to_string(e.Color) + " " + Num(e.cx) + " " + Num(e.cy) + " " +
         Num(e.cr) + " " + Num(e.he) + " " + Num(e.ka) + " " + Num(e.sa) + " " + Num(e.da) + " fl" +
         std::to_string(e.fl);
}

std::string Fields(const TJwwEntSldD& e) {
  return Att(e.att) + " rgb" + std::to_string(e.Color) + " " + Num(e.cx) + " " + Num(e.cy) + " " +
         Num(e.cr) + " " + Num(e.he) + " " + Num(e.ka) + " " + Num(e.sa) + " " + Num(e.da) + " ri" +
         Num(e.ri);
}

std::string Fields(const TJwwEntText& e) { return Text(e); }

std::string Fields(const TJwwEntPnt& e) { return Att(e.att) + " " + Num(e.px) + " " + Num(e.py); }

// Every stored entity in EntNo order, one readable line each. Block
// references are left out: the re-output has no command for them.
std::vector<std::string> Entities(const TJGdata& jg) {
  std::vector<std::string> out;
  jg.ForEachEntity([&out](EntKind kind, const auto& e) {
    if constexpr (!std::is_same_v<std::decay_t<decltype(e)>, TJwwEntBlk>) {
      out.push_back("kind" + std::to_string(kind) + " " + Fields(e));
    }
  });
  return out;
}

std::string ReadFixture(const char* name) {
  std::ifstream in(std::string(JWKEYS_TESTDATA_DIR) + "/roundtrip/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads the fixture, re-outputs it with S_EntAllp and reads that back.
void ExpectFixtureReadsBack(Platform& text_services) {
  RecordingPlatform fake(&text_services);
  fake.files[u"in.txt"] = ReadFixture("drawing.txt");
  ASSERT_FALSE(fake.files[u"in.txt"].empty());

  TJGdata first(fake);
  ASSERT_TRUE(first.OpenTempFile(u"in.txt"));
  ASSERT_TRUE(first.MojiCode);
  const std::vector<std::string> before = Entities(first);
  ASSERT_EQ(before.size(), 23u);  // every entity of the file but the block reference
  EXPECT_EQ(first.EntBlkN, 1);

  first.S_Init();
  first.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  first.SaveTempFile(u"out.txt");

  TJGdata second(fake);
  ASSERT_TRUE(second.OpenTempFile(u"out.txt"));
  EXPECT_TRUE(second.MojiCode);
  EXPECT_EQ(Entities(second), before);
  EXPECT_EQ(second.EntBlkN, 0);
  EXPECT_EQ(second.CurLGrp, 1);  // the first entity's layer group comes first
}

// Collects entities by program (fractional sizes, a dimension that writes
// its own length), writes them and the area, and reads them back.
void ExpectCollectedReadBack(Platform& text_services) {
  RecordingPlatform fake(&text_services);
  TJGdata jg(fake);
  jg.MojiCode = true;
  jg.WidF = true;
  jg.A_LGrp(2);
  jg.A_Lay(5);
  jg.A_Col(12, 1);
  jg.A_Ltp(3, 0);
  jg.A_Wid(25);
  jg.A_Line(0, 0, 10, 0.1);
  jg.A_Arc(1, 1, 4, 10, 200, 0.25, 15);
  jg.A_PCol(4, 0);
  jg.A_Mark(1, 1, 0, 30, 12);
  jg.A_Mjs(0, 3.5, 3.5, 0.25, 6, 0);
  jg.A_Mbs(7);
  jg.A_Font(u"<Arial>");
  jg.A_Text(5, 0, 0, 0.5, 0.5, u"日本語 text");
  jg.A_Dim(0, 0, 1, 1, 0.5, 0.6, 1, 0, u"");
  jg.A_Col(10, 0);
  jg.A_SColRGB(1, 2, 3);
  jg.A_Solid4(0, 0, 1, 0, 1, 1, 0, 1);
  jg.A_SolidO(0, 0, 3, 1, 0, 0, 2, 1);
  const std::vector<std::string> before = Entities(jg);
  ASSERT_EQ(before.size(), 7u);

  jg.S_Init();
  jg.AreaX1 = -0.5;
  jg.AreaY2 = 297.25;
  jg.S_Area();
  jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  jg.SaveTempFile(u"out.txt");
  TJGdata back(fake);
  ASSERT_TRUE(back.OpenTempFile(u"out.txt"));
  EXPECT_EQ(Entities(back), before);
  EXPECT_EQ(back.AreaX1, -0.5);
  EXPECT_EQ(back.AreaY2, 297.25);
}

TEST(RoundTripTest, ReOutputReadsBackAsTheSameEntities) {
  SetDecimalSymbol(u'.');
  RecordingPlatform text_services;
  ExpectFixtureReadsBack(text_services);
}

// Entities collected by program come back as they were added.
TEST(RoundTripTest, CollectedEntitiesReadBack) {
  SetDecimalSymbol(u'.');
  RecordingPlatform text_services;
  ExpectCollectedReadBack(text_services);
}

// Selects the German user locale for the life of the object where the
// process environment gives it (POSIX reads it at every call); under Wine the
// German test run starts the program in it.
class GermanUserLocale {
 public:
  GermanUserLocale() {
#if !defined(_WIN32)
    const char* old = std::getenv("LC_ALL");
    if (old != nullptr) old_ = old;
    had_old_ = old != nullptr;
    setenv("LC_ALL", "de_DE.UTF-8", 1);
#endif
  }
  ~GermanUserLocale() {
#if !defined(_WIN32)
    if (had_old_) {
      setenv("LC_ALL", old_.c_str(), 1);
    } else {
      unsetenv("LC_ALL");
    }
#endif
    SetDecimalSymbol(u'.');
  }

 private:
  bool had_old_ = false;
  std::string old_;
};

// A user whose locale writes a decimal comma: numbers formatted for people
// follow it, the exchange file keeps its points and reads back unchanged.
TEST(RoundTripTest, GermanLocaleWritesPointsInTheFile) {
  const GermanUserLocale german;
  const std::unique_ptr<Platform> system = MakeSystemPlatform();
  if (system->DecimalSymbol() != u',') GTEST_SKIP() << "no German user locale here";
  LoadDecimalSymbol(*system);
  ASSERT_EQ(FloatToText(2.5), u"2,5");
  ExpectFixtureReadsBack(*system);
  ExpectCollectedReadBack(*system);
}

}  // namespace
}  // namespace jwkeys
