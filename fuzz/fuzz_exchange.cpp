// Any bytes as the exchange file: read, re-output with S_EntAllp, written,
// read again. Besides not crashing, every entity line of a written file must
// come back as one entity of its kind, and after one round the entity lines
// must be stable. Each input is also read in pieces of a few bytes with
// helper threads, which must give the model of reading it whole, and the
// same report of the lines not read: those TakesLine refuses.
// fuzz/README.md explains why these are the right checks.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "encoding/encoding.h"
#include "fuzz/fuzz_input.h"
#include "jwwgaibu/helper_thread.h"
#include "jwwgaibu/jwwgaibu.h"
#include "jwwgaibu/kinds.h"
#include "jwwgaibu/line_fields.h"
#include "jwwgaibu/test_access.h"
#include "jwwgaibu/text_codes.h"
#include "myfunc/myfunc.h"
#include "platform/fake/recording_platform.h"
#include "platform/system_platform.h"
#include "tools/jwc/dump.h"

namespace jwkeys {
namespace {

// Entity counts by kind, index = EntNo kind 1..15.
using Counts = std::array<int, 16>;

struct Written {
  Counts counts{};
  std::vector<std::u16string> entity_lines;  // in file order
};

// The circular solid whose code is code (they are told apart by it alone),
// else 0.
int CircularSolidKind(const std::u16string& code) {
  for (const EntKindRow& row : kEntKinds) {
    if (row.kind >= kEntSolidC && row.code == code) return row.kind;
  }
  return 0;
}

std::string Dump(const std::vector<std::u16string>& lines) {
  std::string out;
  for (const auto& line : lines) out += "  |" + ToUtf8(line) + "\n";
  return out;
}

[[noreturn]] void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "%s\n%s\n", what, detail.c_str());
  std::abort();
}

bool IsTextCode(const std::u16string& code) { return TextNumber(code) >= 0; }

// The kind an "sl" line stores: corners compared with 1e-12.
int SolidKind(const std::vector<std::u16string>& f) {
  auto p = [&](int k) {
    return std::array<double, 2>{StrToFloatZero(f[2 * k - 1]), StrToFloatZero(f[2 * k])};
  };
  auto same = [](std::array<double, 2> a, std::array<double, 2> b) {
    return std::fabs(a[0] - b[0]) <= 1e-12 && std::fabs(a[1] - b[1]) <= 1e-12;
  };
  if (f.size() == 5) return kEntSolid2;
  auto p1 = p(1), p2 = p(2), p3 = p(3);
  if (f.size() == 7) return same(p1, p2) || same(p2, p3) ? kEntSolid2 : kEntSolid3;
  auto p4 = p(4);
  if (same(p2, p1) && same(p3, p1)) return kEntSolid2;
  if (same(p3, p2) && same(p4, p2)) return kEntSolid2;
  if (same(p2, p1) && same(p4, p3)) return kEntSolid2;
  if (same(p4, p1) || same(p4, p2) || same(p4, p3)) return kEntSolid3;
  if (same(p3, p1) || same(p3, p2) || same(p2, p1)) return kEntSolid3;
  return kEntSolid4;
}

// What the lines of a file written by SaveTempFile create when read: a
// reader cut down to the line forms the entity writers produce.
Written Classify(Platform& platform, const std::string& bytes) {
  std::u16string text = DetectEncoding(bytes) == TextEncoding::kUtf8Bom
                            ? FromUtf8(bytes.substr(kUtf8Mark.size()))
                            : platform.DecodeAnsi(bytes);
  Written w;
  bool dimension_pending = false;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(u"\r\n", start);
    if (end == std::u16string::npos) Fail("written file without its last CR LF", ToUtf8(text));
    std::u16string line = text.substr(start, end - start);
    start = end + 2;
    // Fields as the reader splits the written forms: blanks up to the first
    // double quote; the quote's text is one more field.
    std::vector<std::u16string> f;
    std::size_t quote = line.find(u'"');
    std::u16string head = line.substr(0, quote);
    for (std::size_t i = 0; i < head.size();) {
      std::size_t blank = head.find(u' ', i);
      if (blank == std::u16string::npos) blank = head.size();
      if (blank > i) f.push_back(head.substr(i, blank - i));
      i = blank + 1;
    }
    if (quote != std::u16string::npos) f.push_back(line.substr(quote + 1));
    if (f.empty()) continue;
    const std::u16string& code = f[0];
    std::size_t n = f.size();
    int kind = 0;
    if (code == u"msg") {
      dimension_pending = true;
    } else if (code == u"pl" || code == u"#") {
      dimension_pending = false;
    } else if (IsTextCode(code) && n >= 6) {
      kind = code == u"cs" && dimension_pending ? kEntDim : kEntText;
    } else if (code == u"ci" && (n == 4 || n >= 8)) {
      kind = n == 4 ? kEntCircle : kEntArc;
    } else if (code == u"pt" && (n == 3 || n >= 6)) {
      kind = n == 3 ? kEntPoint : kEntMark;
    } else if (code == u"sl" && (n == 5 || n == 7 || n >= 9)) {
      kind = SolidKind(f);
    } else if (CircularSolidKind(code) != 0 && n >= 9) {
      kind = CircularSolidKind(code);
    } else if (n == 4 && (code[0] == u'-' || (code[0] >= u'0' && code[0] <= u'9') ||
                          code == u"INF" || code == u"NAN")) {
      if (dimension_pending) {
        w.entity_lines.push_back(line);  // the pending dimension line
        continue;
      }
      kind = kEntLine;
    }
    if (kind == 0) continue;
    if (kind != kEntLine) dimension_pending = false;
    ++w.counts[static_cast<std::size_t>(kind)];
    w.entity_lines.push_back(line);
  }
  return w;
}

Counts Stored(const TJGdata& jg) {
  Counts c{};
  c[kEntLine] = jg.EntLineN;
  c[kEntCircle] = jg.EntCircN;
  c[kEntArc] = jg.EntArcN;
  c[kEntText] = jg.EntTextN;
  c[kEntPoint] = jg.EntPntN;
  c[kEntMark] = jg.EntMarkN;
  c[kEntDim] = jg.EntDimN;
  c[kEntBlock] = jg.EntBlkN;
  c[kEntSolid2] = jg.EntSld2N;
  c[kEntSolid3] = jg.EntSld3N;
  c[kEntSolid4] = jg.EntSld4N;
  c[kEntSolidC] = jg.EntSldCN;
  c[kEntSolidE] = jg.EntSldEN;
  c[kEntSolidO] = jg.EntSldON;
  c[kEntSolidG] = jg.EntSldGN;
  return c;
}

std::string CountsText(const Counts& c) {
  std::string out;
  for (int k = 1; k < 16; ++k) {
    if (c[static_cast<std::size_t>(k)] != 0) {
      out += std::string(FindEntKind(k)->name) + "=" +
             std::to_string(c[static_cast<std::size_t>(k)]) + " ";
    }
  }
  return out;
}

// One round: read `in`, re-output everything with S_EntAllp, write `out`.
// Returns what was stored.
Counts Round(RecordingPlatform& fake, const std::u16string& in, const std::u16string& out) {
  TJGdata jg(fake);
  jg.OpenTempFile(in);
  Counts stored = Stored(jg);
  int total = 0;
  for (int c : stored) total += c;
  if (jg.EntN != total) Fail("EntN is not the sum of the kinds' counts", CountsText(stored));
  jg.S_Init();
  jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  jg.SaveTempFile(out);
  return stored;
}

// Everything reading leaves behind: every public field, and the attribute
// state that the next command or collection starts from.
std::string ModelText(TJGdata& jg, bool read) {
  using A = TJGdataAccess;
  std::string state = std::string(read ? "read" : "not read") + " w_:";
  for (Integer v : {A::IPNo(jg), A::LGrp(jg), A::Lay(jg), A::Col(jg), A::Ltp(jg), A::Wid(jg),
                    A::Mjs(jg), A::MjsC(jg), A::Mbs(jg), A::Attr(jg), A::CrvNo(jg), A::PtCol(jg),
                    A::SlCol(jg), Integer{A::CrvFl(jg)}, Integer{A::DimFl(jg)}}) {
    state += " " + std::to_string(v);
  }
  for (double v : {A::MjsW(jg), A::MjsH(jg), A::MjsD(jg)}) state += " " + std::to_string(v);
  state += " " + ToUtf8(A::Font(jg)) + (A::AllFlagsSet(jg) ? " flags" : " -") + "\n";
  const ReadReport& report = jg.LastRead();
  state += "file= " + std::to_string(report.file_line) + ", not read " +
           std::to_string(report.unread) + ":";
  for (const UnreadCode& u : report.by_code) {
    state +=
        " " + ToUtf8(u.code) + " " + std::to_string(u.count) + "@" + std::to_string(u.first_line);
  }
  state += ", others " + std::to_string(report.other_codes) + "\n";
  return state + FormatJson(DrawingToJson(jg));
}

// The lines the reader reports as not read are those TakesLine refuses, but
// for "hq" and lines without a field, which are not counted.
void CompareReportWithTakesLine(RecordingPlatform& fake, const std::u16string& path,
                                const TJGdata& jg) {
  std::int64_t refused = 0;
  auto fields = std::make_unique<BasicLineFields<char16_t>>();
  ReadTextFileLines(fake, path, nullptr, [&](std::u16string_view line) {
    fields->Split(line);
    if (!TJGdata::TakesLine(line) && (*fields)[0] != u"hq" && !(*fields)[0].empty()) ++refused;
  });
  if (refused != jg.LastRead().unread) {
    Fail("the lines not read are not those TakesLine refuses",
         "TakesLine refuses " + std::to_string(refused) + ", the report counts " +
             std::to_string(jg.LastRead().unread));
  }
}

bool RefuseThread(std::thread*, std::function<void()>) { return false; }

// The input read in pieces of a few bytes (and UTF-16 decoded in pieces of a
// few units), with helper threads from the first byte on, and read in one
// piece on the calling thread: a difference is a finding. Every pieced run
// that goes to a thread waits for the other thread to take it, which on a
// busy machine costs more than the rest of the input; so one input in four
// is read with the threads, the others in the same pieces with the threads
// refused, which takes the calling thread's way round them.
void CompareReadingInPieces(RecordingPlatform& fake, const std::u16string& path, std::size_t size) {
  TJGdata whole(fake);
  const bool read_whole = whole.OpenTempFile(path);
  if (read_whole) CompareReportWithTakesLine(fake, path, whole);
  ReadTuning tiny;
  tiny.piece_bytes = 1 + size % 61;
  tiny.utf16_piece_units = 1 + size % 13;
  tiny.thread_bytes = 0;
  if (size % 4 != 0) tiny.start_thread = RefuseThread;
  TJGdata pieces(fake);
  TJGdataAccess::SetReadTuning(pieces, &tiny);
  const bool read_pieces = pieces.OpenTempFile(path);
  const std::string a = ModelText(whole, read_whole);
  const std::string b = ModelText(pieces, read_pieces);
  if (a != b) {
    Fail("reading in pieces with threads gives another model",
         "pieces of " + std::to_string(tiny.piece_bytes) + " bytes, " +
             std::to_string(tiny.utf16_piece_units) + " units\nwhole:\n" + a + "\npieces:\n" + b);
  }
}

}  // namespace
}  // namespace jwkeys

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace jwkeys;
  RecordingPlatform fake(&TextServices());
  fake.files[u"C:\\jw\\JWC_TEMP.TXT"] = std::string(reinterpret_cast<const char*>(data), size);
  CompareReadingInPieces(fake, u"C:\\jw\\JWC_TEMP.TXT", size);
  Round(fake, u"C:\\jw\\JWC_TEMP.TXT", u"C:\\jw\\out1.txt");
  const std::string& out1 = fake.files[u"C:\\jw\\out1.txt"];
  Written written1 = Classify(fake, out1);
  if (written1.counts[kEntBlock] != 0) Fail("a block reference was written", Dump({}));

  Counts stored2 = Round(fake, u"C:\\jw\\out1.txt", u"C:\\jw\\out2.txt");
  if (stored2 != written1.counts) {
    Fail("the second read stores other entities than the first re-output wrote",
         "wrote " + CountsText(written1.counts) + "\nread  " + CountsText(stored2) + "\n" +
             Dump(written1.entity_lines));
  }
  // Written again byte for byte: the same reading gives the same writing,
  // so a third round would show nothing new.
  if (fake.files[u"C:\\jw\\out2.txt"] == out1) return 0;
  Written written2 = Classify(fake, fake.files[u"C:\\jw\\out2.txt"]);
  Counts stored3 = Round(fake, u"C:\\jw\\out2.txt", u"C:\\jw\\out3.txt");
  if (stored3 != written2.counts) {
    Fail("the third read stores other entities than the second re-output wrote",
         "wrote " + CountsText(written2.counts) + "\nread  " + CountsText(stored3));
  }
  Written written3 = Classify(fake, fake.files[u"C:\\jw\\out3.txt"]);
  if (written3.entity_lines != written2.entity_lines) {
    Fail("entity lines not stable after one round",
         "second:\n" + Dump(written2.entity_lines) + "third:\n" + Dump(written3.entity_lines));
  }
  return 0;
}
