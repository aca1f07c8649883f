#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "jwwgaibu/jwwgaibu.h"
#include "jwwgaibu/output_test_util.h"
#include "myfunc/myfunc.h"

namespace jwkeys {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Lines = std::vector<std::string>;
using Overrides = std::array<Integer, 8>;

constexpr Overrides kKeep{-1, -1, -1, -1, -1, -1, -1, -1};

// Appends an EntNo entry as it stands, whatever the arrays hold.
void PushEntNo(TJGdata& jg, Integer yn, Integer no) {
  const auto n = static_cast<std::size_t>(jg.EntN);
  if (jg.EntNo.size() <= n) jg.EntNo.resize(n + 1000);
  jg.EntNo[n] = TJwwEntNo{yn, no};
  ++jg.EntN;
}

void EntAll(TJGdata& jg, const Overrides& a) {
  jg.S_EntAll(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
}
void EntAllp(TJGdata& jg, const Overrides& a) {
  jg.S_EntAllp(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
}

struct WriterCase {
  const char* what;
  std::function<void(TJGdata&)> add;
  Lines expected;  // after "lg0", "ly0"
};

// One entity of each kind, written with its stored attributes, by both walks.
TEST(EntAllTest, OneWriterPerKind) {
  const std::vector<WriterCase> cases = {
      {"line",
       [](TJGdata& j) {
         j.A_Col(3, 0);
         j.A_Ltp(2, 0);
         j.A_Wid(7);
         j.A_Attr(3);
         j.A_Line(0, 0, 1, 0);
       },
       {"lc3", "lt2", "lw7", "z1", "z2", "0 0 1 0"}},
      {"circle", [](TJGdata& j) { j.A_Circle(0, 0, 1); }, {"lc1", "lt1", "lw0", "ci 0 0 1"}},
      {"arc",
       [](TJGdata& j) { j.A_Arc(0, 0, 1, 0, 90, 0.5, 10); },
       {"lc1", "lt1", "lw0", "ci 0 0 1 0 90 0.5 10"}},
      {"text of kind 0",
       [](TJGdata& j) {
         j.A_Mjs(0, 2.5, 3, 0.5, 2, 0);
         j.A_Mbs(4);
         j.A_Font(u"<F>");
         j.A_Attr(16);
         j.A_Text(1, 0, 0, 1, 0, u"ab");
       },
       {"cn0 2.5 3 0.5 2", "cc4", "cn\"$<F>", "z5", "cv 0 0 1 0 \"ab"}},
      {"text of kind 3",
       [](TJGdata& j) {
         j.Mojisyu[3] = {4, 4, 0, 6};
         j.A_Mjs(3, 0, 0, 0, 0, 0);
         j.A_Text(0, 0, 0, 1, 0, u"ab");
       },
       {"cn3", "cc0", "cn\"$<\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF>", "ch 0 0 1 0 \"ab"}},
      {"point",
       [](TJGdata& j) {
         j.A_PCol(6, 0);
         j.A_Ten(1, 2);
       },
       {"pn6", "lw0", "pt 1 2"}},
      {"mark", [](TJGdata& j) { j.A_Mark(1, 2, 2, 45, 3); }, {"pn1", "lw0", "pt 1 2 2 45 3"}},
      {"dimension",
       [](TJGdata& j) {
         j.A_Attr(4);
         j.A_Dim(0, 0, 3, 4, 1, 2, 1, 0, u"");
       },
       {"lc1", "lt1", "lw0", "cn1", "cc0", "cn\"$<\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF>", "z3",
        "msg", "0 0 3 4", "cs 1 2 1 0 \"5"}},
      {"two-point solid in RGB",
       [](TJGdata& j) {
         j.A_Col(10, 0);
         j.A_SCol(65280);
         j.A_Solid2(0, 0, 1, 1);
       },
       {"lc10 65280", "lw0", "sl 0 0 1 1"}},
      {"three-point solid",
       [](TJGdata& j) {
         j.A_Col(4, 0);
         j.A_Solid3(0, 0, 1, 0, 0, 1);
       },
       {"lc4", "sl 0 0 1 0 0 1"}},
      {"four-point solid",
       [](TJGdata& j) { j.A_Solid4(0, 0, 1, 0, 1, 1, 0, 1); },
       {"lc1", "sl 0 0 1 0 1 1 0 1"}},
      {"sc solid",
       [](TJGdata& j) { j.A_SolidC(0, 0, 1, 1, 0, 0, 2, 5); },
       {"lc1", "sc 0 0 1 1 0 0 2 5"}},
      {"se solid",
       [](TJGdata& j) { j.A_SolidD(0, 0, 1, 1, 0, 0, 2, 100); },
       {"lc1", "lw0", "se 0 0 1 1 0 0 2 100"}},
      {"so solid",
       [](TJGdata& j) { j.A_SolidO(0, 0, 2, 1, 0, 0, 2, 1); },
       {"lc1", "so 0 0 2 1 0 0 2 1"}},
      {"sg solid",
       [](TJGdata& j) { j.A_SolidG(0, 0, 2, 1, 0, 0, 2, 1); },
       {"lc1", "sg 0 0 2 1 0 0 2 1"}},
      {"block reference and broken entries",
       [](TJGdata& j) {
         j.EntBlk.resize(1);
         j.EntBlkN = 1;
         PushEntNo(j, kEntBlock, 0);
         PushEntNo(j, 0, 0);
         PushEntNo(j, -3, 0);
         PushEntNo(j, 16, 0);
         PushEntNo(j, kEntLine, 0);  // no line stored
         PushEntNo(j, kEntText, -1);
       },
       {}},
  };
  for (const WriterCase& c : cases) {
    for (auto* walk : {&EntAll, &EntAllp}) {
      FakeModel m;
      m.jg.WidF = true;
      c.add(m.jg);
      walk(m.jg, kKeep);
      Lines expected{"lg0", "ly0"};
      expected.insert(expected.end(), c.expected.begin(), c.expected.end());
      EXPECT_EQ(BufferLines(m.jg), expected) << c.what << (walk == &EntAll ? "" : " (p)");
    }
  }
}

// A line with layer group 1, layer 2, colour 3, line type 2, width 5; a text
// of kind 3; a solid in RGB 65280; a point of colour 6.
void BuildMixed(TJGdata& jg) {
  jg.WidF = true;
  jg.Mojisyu[3] = {4, 4, 0, 6};
  jg.A_LGrp(1);
  jg.A_Lay(2);
  jg.A_Col(3, 0);
  jg.A_Ltp(2, 0);
  jg.A_Wid(5);
  jg.A_Line(0, 0, 1, 0);
  jg.A_Mjs(3, 0, 0, 0, 0, 0);
  jg.A_Mbs(2);
  jg.A_Text(1, 0, 0, 1, 0, u"t");
  jg.A_Col(10, 0);
  jg.A_SCol(65280);
  jg.A_Solid2(0, 0, 1, 1);
  jg.A_PCol(6, 0);
  jg.A_Ten(1, 1);
}

TEST(EntAllTest, Overrides) {
  const std::string font = "cn\"$<\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF>";
  const struct {
    Overrides a;
    Lines expected;
  } cases[] = {
      {kKeep,
       {"lg1", "ly2", "lc3", "lt2", "lw5", "0 0 1 0", "cn3", "cc2", font, "cv 0 0 1 0 \"t",
        "lc10 65280", "sl 0 0 1 1", "pn6", "pt 1 1", "lg0", "ly0"}},
      // Other negative colours are passed on; the text goes out as kind 0.
      {{3, 4, -2, 7, 9, 5, 1, 0},
       {"lg3", "ly4", "lc-2", "lt7", "lw9", "0 0 1 0", "cn0 4 4 0 5", "cc1", font, "cv 0 0 1 0 \"t",
        "sl 0 0 1 1", "pn-2", "pt 1 1", "lg0", "ly0"}},
      // Layer overrides outside 0..15 keep the stored ones; colour 10 takes a8.
      {{16, -1, 10, -1, -1, -1, -1, 255},
       {"lg1", "ly2", "lc10", "lt2", "lw5", "0 0 1 0", "cn3", "cc2", font, "cv 0 0 1 0 \"t",
        "lc10 255", "sl 0 0 1 1", "pn10", "pt 1 1", "lg0", "ly0"}},
      {{-1, 15, 4, -1, 30001, -1, 9, 255},
       {"lg1", "lyF", "lc4", "lt2", "lw0", "0 0 1 0", "cn3", "cc0", font, "cv 0 0 1 0 \"t",
        "sl 0 0 1 1", "pn4", "pt 1 1", "lg0", "ly0"}},
      {{INT_MIN, INT_MAX, INT_MIN, INT_MAX, INT_MIN, INT_MAX, INT_MIN, INT_MAX},
       {"lg1", "ly2", "lc-2147483648", "lt2147483647", "lw0", "0 0 1 0", "cn0 4 4 0 2147483647",
        "cc0", font, "cv 0 0 1 0 \"t", "sl 0 0 1 1", "pn-2147483648", "pt 1 1", "lg0", "ly0"}},
  };
  for (const auto& c : cases) {
    for (auto* walk : {&EntAll, &EntAllp}) {
      FakeModel m;
      BuildMixed(m.jg);
      walk(m.jg, c.a);
      EXPECT_EQ(BufferLines(m.jg), c.expected) << ::testing::PrintToString(c.a);
    }
  }
  // The named call for no override writes what kKeep does.
  FakeModel m;
  BuildMixed(m.jg);
  m.jg.S_EntAllAsStored();
  EXPECT_EQ(BufferLines(m.jg), cases[0].expected);
}

TEST(EntAllTest, FramesCurvesLastInNumberOrder) {
  FakeModel m;
  TJGdata& jg = m.jg;
  jg.A_Line(0, 0, 1, 0);
  jg.A_Line(1, 1, 2, 1);
  jg.A_Line(2, 2, 3, 2);
  jg.A_Circle(0, 0, 1);
  jg.A_Line(5, 5, 6, 5);
  jg.A_Col(5, 0);
  jg.A_Attr(1);
  jg.A_Line(7, 7, 8, 7);
  const Integer curve[] = {2, 1, 2, 5, 4};
  for (std::size_t i = 0; i < 5; ++i) jg.EntLine[i].CrvNo = curve[i];
  jg.EntLine[4].x2 = 7;  // a zero-length piece: no line, but framed
  jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_THAT(BufferLines(jg), ElementsAre("lg0", "ly0", "lc1", "lt1", "ci 0 0 1",  //
                                           "pl", "1 1 2 1", "#",                    // curve 1
                                           "pl", "0 0 1 0", "2 2 3 2", "#",         // curve 2
                                           "lc5", "pl", "z1", "#",                  // curve 4
                                           "lc1", "pl", "5 5 6 5", "#"));           // curve 5
}

TEST(EntAllTest, ZusunAndEmptyModel) {
  FakeModel m;
  m.jg.Zusun = true;
  m.jg.CurLGrp = 2;
  m.jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  m.jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_THAT(BufferLines(m.jg), ElementsAre("bz", "lg2", "ly0", "bz"));
}

// 250 plain lines; Esc is read before entities 0, 100 and 200 only.
TEST(EntAllTest, EscapeDiscardsEverything) {
  for (auto* walk : {&EntAll, &EntAllp}) {
    for (bool held_at_200 : {false, true}) {
      FakeModel m;
      for (int i = 0; i < 250; ++i) m.jg.A_Line(0, 0, i + 1, 0);
      m.jg.Zusun = true;
      m.jg.S_Comment(u"before");
      m.fake.escape_script = {false, false, held_at_200};
      walk(m.jg, kKeep);
      EXPECT_EQ(m.fake.escape_reads, 3);
      if (held_at_200) {
        EXPECT_THAT(BufferLines(m.jg), IsEmpty());  // layer 0 was written last
      } else {
        EXPECT_EQ(m.jg.t_MemN, 2 + 4 + 250);
      }
    }
  }
  FakeModel m;
  m.jg.A_Line(0, 0, 1, 0);
  m.jg.Zusun = true;
  m.fake.escape_default = true;
  m.jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_THAT(BufferLines(m.jg), ElementsAre("lg0", "ly0"));
}

// The second walk reads Esc once per curve number, pieces or not.
TEST(EntAllTest, EscapeBetweenCurves) {
  for (bool stop : {false, true}) {
    FakeModel m;
    for (int i = 0; i < 150; ++i) {
      m.jg.A_Line(0, 0, i + 1, 0);
      m.jg.EntLine[static_cast<std::size_t>(i)].CrvNo = 1 + 2 * (i % 3);  // 1, 3, 5
    }
    m.fake.escape_script = {false, false, false, false, stop};
    m.jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
    EXPECT_EQ(m.fake.escape_reads, stop ? 5 : 2 + 5);
    EXPECT_EQ(m.jg.t_MemN, stop ? 0 : 4 + 150 + 3 * 2);
  }
}

// --- Equality with the walk written out the slow, literal way ---------------

Integer PickLayer(Integer a, Integer stored) { return (a >= 0 && a <= 15) ? a : stored; }
Integer Pick(Integer a, Integer stored) { return a == -1 ? stored : a; }

void SlowLine(TJGdata& jg, Integer idx, Integer p, Integer& crv, const Overrides& a) {
  const TJwwEntLine& e = jg.EntLine[static_cast<std::size_t>(idx)];
  jg.S_LGrp(PickLayer(a[0], e.att.LGrp));
  jg.S_Lay(PickLayer(a[1], e.att.Lay));
  jg.S_Col(Pick(a[2], e.att.Col), 0);
  jg.S_Ltp(Pick(a[3], e.att.Ltp), 0);
  jg.S_Wid(Pick(a[4], e.att.Wid));
  if (e.CrvNo > 0 && e.CrvNo != crv) {
    jg.S_PLineStart();
    crv = e.CrvNo;
  }
  jg.S_Attr(e.att.Attr);
  jg.S_Line(e.x1, e.y1, e.x2, e.y2);
  bool goes_on = false;
  if (p + 1 <= jg.EntN - 1) {
    const TJwwEntNo& n = jg.EntNo[static_cast<std::size_t>(p) + 1];
    goes_on = n.yn == 1 && crv > 0 && jg.EntLine[static_cast<std::size_t>(n.no)].CrvNo == crv;
  }
  if (!goes_on) {
    if (crv > 0) jg.S_PLineEnd();
    crv = 0;
  }
}

void SlowCircle(TJGdata& jg, Integer idx, const Overrides& a) {
  const TJwwEntCircle& e = jg.EntCirc[static_cast<std::size_t>(idx)];
  jg.S_LGrp(PickLayer(a[0], e.att.LGrp));
  jg.S_Lay(PickLayer(a[1], e.att.Lay));
  jg.S_Col(Pick(a[2], e.att.Col), 0);
  jg.S_Ltp(Pick(a[3], e.att.Ltp), 0);
  jg.S_Wid(Pick(a[4], e.att.Wid));
  jg.S_Attr(e.att.Attr);
  jg.S_Circle(e.cx, e.cy, e.cr);
}

bool IsPiece(const TJGdata& jg, Integer i, Integer c) {
  const TJwwEntNo& n = jg.EntNo[static_cast<std::size_t>(i)];
  return n.yn == 1 && jg.EntLine[static_cast<std::size_t>(n.no)].CrvNo == c;
}

void SlowEntAllp(TJGdata& jg, Platform& platform, const Overrides& a) {
  if (jg.Zusun) jg.SendMem(u"bz");
  Integer m = 0;
  Integer crv = 0;
  bool stopped = false;
  for (Integer i = 0; i < jg.EntN && !stopped; ++i) {
    if (i % 100 == 0 && EscapePressed(platform)) {
      stopped = true;
      break;
    }
    const TJwwEntNo& n = jg.EntNo[static_cast<std::size_t>(i)];
    if (n.yn == 1) {
      const Integer c = jg.EntLine[static_cast<std::size_t>(n.no)].CrvNo;
      if (c <= 0) {
        SlowLine(jg, n.no, i, crv, a);
      } else {
        m = std::max(m, c);
      }
    } else if (n.yn == 2) {
      SlowCircle(jg, n.no, a);
    }
  }
  if (!stopped && m > 0) {
    for (Integer c = 1; c <= m; ++c) {
      if (EscapePressed(platform)) {
        stopped = true;
        break;
      }
      crv = 0;
      for (Integer i = 0; i < jg.EntN; ++i) {
        if (!IsPiece(jg, i, c)) continue;
        Integer j = i + 1;
        while (j < jg.EntN && !IsPiece(jg, j, c)) ++j;
        SlowLine(jg, jg.EntNo[static_cast<std::size_t>(i)].no, j < jg.EntN ? j - 1 : jg.EntN + 1,
                 crv, a);
      }
    }
  }
  if (stopped) jg.StopJwwGaibu();
  jg.S_LGrp(jg.CurLGrp);
  jg.S_Lay(jg.CurLay);
}

// Lines (some in curves, some of zero length, curve numbers scattered over
// EntNo and now and then far apart) and circles, with mixed attributes.
void BuildRandom(TJGdata& jg, std::mt19937& rng) {
  auto pick = [&rng](int n) { return static_cast<Integer>(rng() % static_cast<unsigned>(n)); };
  jg.WidF = pick(2) == 0;
  jg.Zusun = pick(4) == 0;
  jg.CurLGrp = pick(3);
  const int count = pick(400);
  const int curves = 1 + pick(8);
  for (int i = 0; i < count; ++i) {
    TJwwEntAttr at{0, pick(3), pick(2), 1 + pick(3), 1 + pick(2), pick(3), pick(5) * 4};
    if (pick(5) == 0) {
      jg.A_Circle(at, i, 0, 1 + pick(3));
      continue;
    }
    const double len = pick(6) == 0 ? 0.0 : 1.0 + pick(3);
    // A_Line refuses zero length, so store a proper line and shorten it.
    jg.A_Line(at, i, 0, i + 1, 0);
    TJwwEntLine& e = jg.EntLine[static_cast<std::size_t>(jg.EntLineN) - 1];
    e.x2 = i + len;
    const int kind = pick(10);
    e.CrvNo = kind < 3 ? -pick(2) : kind < 9 ? 1 + pick(curves) : 1 + pick(6000);
  }
}

TEST(EntAllTest, SameOutputAsTheLiteralWalk) {
  for (unsigned seed = 1; seed <= 300; ++seed) {
    std::mt19937 rng_a(seed), rng_b(seed), rng_esc(seed * 7919);
    FakeModel fast, slow;
    BuildRandom(fast.jg, rng_a);
    BuildRandom(slow.jg, rng_b);
    Overrides a = kKeep;
    if (seed % 3 == 0) a = {1, 16, 4, -1, 3, -1, -1, -1};
    if (seed % 5 == 0) {
      std::vector<bool> script(20);
      for (std::size_t k = 0; k < script.size(); ++k) script[k] = rng_esc() % 15 == 0;
      fast.fake.escape_script = slow.fake.escape_script = script;
    }
    EntAllp(fast.jg, a);
    SlowEntAllp(slow.jg, slow.fake, a);
    ASSERT_EQ(BufferLines(fast.jg), BufferLines(slow.jg)) << "seed " << seed;
    ASSERT_EQ(fast.fake.escape_reads, slow.fake.escape_reads) << "seed " << seed;
  }
}

}  // namespace
}  // namespace jwkeys
