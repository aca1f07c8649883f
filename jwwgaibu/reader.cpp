// The exchange-file reader: one line at a time, split into fields and then
// matched against the line table, first matching row wins.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "jwwgaibu/jwwgaibu.h"
#include "jwwgaibu/piece_queue.h"
#include "jwwgaibu/scan.h"
#include "jwwgaibu/text_file.h"
#include "myfunc/myfunc.h"

namespace jwkeys {

namespace {

constexpr int kMaxFields = 400;
// Files from this size on are read ahead on a second thread.
constexpr std::size_t kReadAheadBytes = std::size_t{1} << 20;

}  // namespace

// Fields are views into the line being read, valid while it is handled; the
// one field that a double quote cuts in two is joined in `joined`. A field
// beyond the n found reads as empty. `rest` is the field that took the rest
// of the line at a double quote or "=", or -1. The same splitting serves
// decoded lines and lines of ASCII bytes read as they are.
template <typename Char>
struct BasicLineFields {
  using View = std::basic_string_view<Char>;
  std::array<View, kMaxFields> f;
  std::basic_string<Char> joined;
  int n = 0;
  int rest = -1;

  View operator[](int k) const { return k >= 0 && k < n ? f[static_cast<std::size_t>(k)] : View(); }
  double F(int k) const { return StrToFloatZero((*this)[k]); }
  Integer I(int k) const { return StrToIntZero((*this)[k]); }
  // Whether the first field holds "file=": it can only when it took the rest
  // of the line, for a field cut at blanks holds no "=".
  bool FirstHoldsFile() const {
    static constexpr Char kFile[] = {'f', 'i', 'l', 'e', '='};
    return rest == 0 && f[0].find(View(kFile, 5)) != View::npos;
  }
  // Whether the line may be one of the table's coded rows: every code begins
  // with one of these characters, so most lines of numbers skip straight to
  // the last row.
  bool MayHaveCode() const {
    const View code = (*this)[0];
    if (!code.empty()) {
      const Char c = code[0];
      if (c == 'h' || c == 'b' || c == 'l' || c == 'c' || c == 'z' || c == 'p' || c == 'm' ||
          c == '#' || c == 'B' || c == 's') {
        return true;
      }
    }
    return FirstHoldsFile();
  }
  void Split(View line);
};

// Blanks and tabs separate fields until the first double quote (dropped) or
// "=" (kept); the rest of the line then belongs to the current field. Every
// other character, half-width katakana included, is taken as it is. Fields
// beyond the 400th are not kept. While splitting is on, a field is one run of
// characters between separators, so it can be kept as a view.
template <typename Char>
void BasicLineFields<Char>::Split(View line) {
  std::size_t current = 0;
  f[0] = {};
  rest = -1;
  std::size_t i = 0;
  const std::size_t size = line.size();
  while (i < size) {
    const std::size_t start = i;
    i = static_cast<std::size_t>(FindAnyOf(line.data() + i, line.data() + size, Char(' '),
                                           Char('\t'), Char('"'), Char('=')) -
                                 line.data());
    if (i == size) {
      f[current] = line.substr(start);
      break;
    }
    const Char c = line[i];
    if (c == '"') {
      if (i == start) {
        f[current] = line.substr(i + 1);
      } else {
        joined.assign(line.substr(start, i - start));
        joined.append(line.substr(i + 1));
        f[current] = joined;
      }
      rest = static_cast<int>(current);
      break;
    }
    if (c == '=') {
      f[current] = line.substr(start);
      rest = static_cast<int>(current);
      break;
    }
    ++i;  // a blank or tab
    if (i - 1 > start) {
      f[current] = line.substr(start, i - 1 - start);
      if (++current == kMaxFields) break;
      f[current] = {};
    }
  }
  n = static_cast<int>(std::min(current + 1, static_cast<std::size_t>(kMaxFields)));
}

// The fields of a line as text. A line read as bytes also keeps those: its
// numbers are read from the bytes, which the reader keeps padded.
struct TJGdata::LineFields : BasicLineFields<char16_t> {
  const BasicLineFields<char>* bytes = nullptr;  // the same fields as bytes, or null
  std::string_view line;                         // the line they are in
  double F(int k) const;
};

namespace {

using AsciiFields = BasicLineFields<char>;

// Whether part (not empty) lies inside whole, rather than in the joined
// field; std::less_equal orders any two pointers.
bool Inside(std::string_view part, std::string_view whole) {
  const std::less_equal<const char*> at_or_before;
  return at_or_before(whole.data(), part.data()) &&
         at_or_before(part.data() + part.size(), whole.data() + whole.size());
}

// The fields of an ASCII line as those of its UTF-16 text: the line widened
// into wide, each field a view at the same place (the joined one widened).
void WidenFields(const AsciiFields& a, std::string_view line, std::u16string& wide,
                 BasicLineFields<char16_t>& out) {
  wide.assign(line.begin(), line.end());
  out.n = a.n;
  out.rest = a.rest;
  for (int k = 0; k < a.n; ++k) {
    const std::string_view field = a.f[static_cast<std::size_t>(k)];
    std::u16string_view& to = out.f[static_cast<std::size_t>(k)];
    if (field.empty()) {
      to = {};
    } else if (Inside(field, line)) {
      to = std::u16string_view(wide).substr(static_cast<std::size_t>(field.data() - line.data()),
                                            field.size());
    } else {  // the field a double quote joined
      out.joined.assign(field.begin(), field.end());
      to = out.joined;
    }
  }
}

// Field k of a line read as bytes as a number: the plain form straight from
// the padded line, any other the general way.
double ReadNumberField(const AsciiFields& a, std::string_view line, int k) {
  const std::string_view field = a[k];
  const char* p = field.data();
  const char* const end = p + field.size();
  if (!field.empty() && Inside(field, line)) {
    double value = 0;
    if (ReadPlainDecimalPadded(p, end, &value) && p == end) return value;
  }
  return StrToFloatZero(field);
}

}  // namespace

double TJGdata::LineFields::F(int k) const {
  return bytes != nullptr ? ReadNumberField(*bytes, line, k) : BasicLineFields::F(k);
}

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

Integer TextCode(std::u16string_view code) {
  static constexpr std::u16string_view kCodes[] = {u"ch", u"cv", u"cs", u"cr", u"co",
                                                   u"cp", u"ct", u"ck", u"cz", u"c2"};
  for (Integer k = 0; k < 10; ++k) {
    if (code == kCodes[k]) return k;
  }
  return -1;
}

// Bytes of w that equal c, as their high bits (exact, no false matches).
constexpr std::uint64_t kLowBits = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
std::uint64_t BytesEqual(std::uint64_t w, unsigned char c) {
  const std::uint64_t x = w ^ (kLowBits * c);
  return ~(((x & ~kHighBits) + ~kHighBits) | x) & kHighBits;
}

// True when the line (leading blanks already skipped) has at least `fields`
// fields before any double quote: the fewest its kind of entity needs. Eight
// bytes are looked at together (the last few padded with blanks, which start
// no field), counting the bytes that start a field: not a blank or tab, after
// one. From a word holding a double quote or "=" on, the byte loop goes on,
// which knows what they do.
bool HasFields(std::string_view line, int fields) {
  static_assert(std::endian::native == std::endian::little, "byte k of a word is its k-th byte");
  int seen = 1;
  bool in_gap = false;
  std::size_t i = 0;
#if defined(__SSE2__)
  // Sixteen bytes at a time where SSE2 is there, by the same rule.
  const auto bytes_equal = [](__m128i w, char c) { return _mm_cmpeq_epi8(w, _mm_set1_epi8(c)); };
  for (; line.size() - i >= 16; i += 16) {
    const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + i));
    if (_mm_movemask_epi8(_mm_or_si128(bytes_equal(w, '"'), bytes_equal(w, '='))) != 0) break;
    const auto gaps = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(bytes_equal(w, ' '), bytes_equal(w, '\t'))));
    const unsigned starts = ((gaps << 1) | (in_gap ? 1u : 0u)) & ~gaps & 0xFFFFu;
    seen += std::popcount(starts);
    if (seen >= fields) return true;
    in_gap = (gaps >> 15) != 0;
  }
#endif
  for (; i < line.size(); i += 8) {
    std::uint64_t w = kLowBits * ' ';
    if (line.size() - i >= 8) {
      std::memcpy(&w, line.data() + i, 8);
    } else {
      std::memcpy(&w, line.data() + i, line.size() - i);
    }
    if ((BytesEqual(w, '"') | BytesEqual(w, '=')) != 0) break;
    const std::uint64_t gaps = BytesEqual(w, ' ') | BytesEqual(w, '\t');
    const std::uint64_t starts = ((gaps << 8) | (in_gap ? 0x80u : 0u)) & ~gaps & kHighBits;
    // The flags moved to the low bits and summed into the top byte by one
    // multiplication (at most 8, so no byte overflows).
    seen += static_cast<int>(((starts >> 7) * kLowBits) >> 56);
    if (seen >= fields) return true;
    in_gap = (gaps >> 63) != 0;
  }
  for (char c : line.substr(std::min(i, line.size()))) {
    if (c == '"' || c == '=') return seen >= fields || (seen + 1 >= fields && in_gap);
    const bool gap = c == ' ' || c == '\t';
    if (!gap && in_gap && ++seen >= fields) return true;
    in_gap = gap;
  }
  return seen >= fields;
}

// A stretch of memory about to be filled.
struct LargeBlock {
  void* start;
  std::size_t bytes;
};

// Room for the entities a file is about to add, so that the arrays are
// allocated once instead of growing and being copied step by step. Lines are
// classified by their first characters and their number of fields, so that
// lines which store nothing reserve nothing; the estimate only sizes the
// storage, while the block rule still decides the lengths. ("sl" lines make
// solids of two, three or four corners, which only their points tell; room
// is made for four, the usual kind, and the others grow as they come.)
// Counted over the file's runs of whole lines before it is read; not used
// for UTF-16 files, which are rare.
class EntityCounter {
 public:
  void Count(std::string_view bytes) {
    std::size_t start = 0;
    while (start < bytes.size()) {
      const void* nl = std::memchr(bytes.data() + start, '\n', bytes.size() - start);
      const std::size_t end =
          nl == nullptr ? bytes.size()
                        : static_cast<std::size_t>(static_cast<const char*>(nl) - bytes.data());
      std::size_t p = start;
      while (p < end && (bytes[p] == ' ' || bytes[p] == '\t')) ++p;
      std::string_view line = bytes.substr(p, end - p);
      if (line.ends_with('\r')) line.remove_suffix(1);
      start = end + 1;
      if (!line.empty()) CountLine(line);
    }
  }

  // Reserves the room and hands each large new block to the platform, which
  // may back it with large pages before it is filled. The part of each
  // block that the counted entities will fill (not the room for four-corner
  // solids, which is only a bound) is added to *fill.
  void Reserve(TJGdata& d, Platform& platform, std::vector<LargeBlock>* fill) const {
    std::size_t all = 0;  // the order list's room: every kind's
    auto reserve = [&](auto& array, Integer count, std::size_t more) {
      all += more;
      if (more == 0) return;
      const std::size_t want = (static_cast<std::size_t>(count) + more + 999) / 1000 * 1000;
      if (want > array.capacity()) {
        array.reserve(want);
        platform.PrepareLargeBlock(array.data(), array.capacity() * sizeof(array[0]));
      }
      if (&array != static_cast<void*>(&d.EntSld4)) {
        fill->push_back({array.data() + count, more * sizeof(array[0])});
      }
    };
    reserve(d.EntLine, d.EntLineN, counts_[kLines]);
    reserve(d.EntCirc, d.EntCircN, counts_[kCircles]);
    reserve(d.EntArc, d.EntArcN, counts_[kArcs]);
    reserve(d.EntText, d.EntTextN, counts_[kTexts]);
    reserve(d.EntPnt, d.EntPntN, counts_[kPoints]);
    reserve(d.EntMark, d.EntMarkN, counts_[kMarks]);
    reserve(d.EntDim, d.EntDimN, counts_[kDims]);
    reserve(d.EntBlk, d.EntBlkN, counts_[kBlocks]);
    reserve(d.EntSldC, d.EntSldCN, counts_[kSolidsC]);
    reserve(d.EntSldE, d.EntSldEN, counts_[kSolidsE]);
    reserve(d.EntSldO, d.EntSldON, counts_[kSolidsO]);
    reserve(d.EntSldG, d.EntSldGN, counts_[kSolidsG]);
    reserve(d.EntSld4, d.EntSld4N, solids_);
    reserve(d.EntNo, d.EntN, all);
  }

 private:
  enum Kind {
    kLines,
    kCircles,
    kArcs,
    kTexts,
    kPoints,
    kMarks,
    kDims,
    kBlocks,
    kSolidsC,
    kSolidsE,
    kSolidsO,
    kSolidsG,
    kKinds
  };

  void CountLine(std::string_view line) {
    const char c = line[0];
    if ((c >= '0' && c <= '9') || c == '-' || c == '.' || c == '+') {
      if (HasFields(line, 4)) ++counts_[kLines];
      return;
    }
    if (line == "msg") {
      after_msg_ = true;
      set_state_ = true;
      return;
    }
    if (line.size() < 3 || (line[2] != ' ' && line[2] != '\t' && line[2] != '"')) return;
    const std::string_view code = line.substr(0, 2);
    if (c == 'c' && std::string_view("hvsropktz2").find(line[1]) != std::string_view::npos) {
      if (!HasFields(line, 6)) return;
      if (!set_state_) first_cs_as_text_ = code == "cs";
      set_state_ = true;
      ++counts_[after_msg_ && code == "cs" ? kDims : kTexts];
      after_msg_ = false;
    } else if (code == "ci") {
      if (HasFields(line, 8)) {
        ++counts_[kArcs];
      } else if (HasFields(line, 4) && !HasFields(line, 5)) {
        ++counts_[kCircles];
      }
    } else if (code == "pt") {
      if (HasFields(line, 6)) {
        ++counts_[kMarks];
      } else if (HasFields(line, 3) && !HasFields(line, 4)) {
        ++counts_[kPoints];
      }
    } else if (code == "BL") {
      if (HasFields(line, 4)) ++counts_[kBlocks];
    } else if (code == "sl") {
      if (HasFields(line, 5)) ++solids_;
    } else if (code == "sc" || code == "se" || code == "so" || code == "sg") {
      if (HasFields(line, 9)) {
        ++counts_[code[1] == 'c'   ? kSolidsC
                  : code[1] == 'e' ? kSolidsE
                  : code[1] == 'o' ? kSolidsO
                                   : kSolidsG];
      }
    }
  }

  std::array<std::size_t, kKinds> counts_{};
  std::size_t solids_ = 0;
  bool after_msg_ = false;
  // For runs counted on their own, to be merged: whether a "msg" line or a
  // text line came (which set after_msg_ whatever it was before), and
  // whether the first such line was a "cs" line counted as a text, which a
  // "msg" at the end of the run before makes a dimension.
  bool set_state_ = false;
  bool first_cs_as_text_ = false;

 public:
  // Adds the counts of the run that follows the ones counted here, which was
  // counted on its own.
  void Merge(const EntityCounter& next) {
    for (std::size_t k = 0; k < kKinds; ++k) counts_[k] += next.counts_[k];
    solids_ += next.solids_;
    if (after_msg_ && next.first_cs_as_text_) {
      --counts_[kTexts];
      ++counts_[kDims];
    }
    if (next.set_state_) after_msg_ = next.after_msg_;
  }
};

// The first look's runs counted on two threads: the calling thread counts
// every other run, a helper thread (started at the second run) the runs in
// between; the counts are merged in the file's order at the end.
class TwoThreadCount {
 public:
  TwoThreadCount() = default;
  TwoThreadCount(const TwoThreadCount&) = delete;
  TwoThreadCount& operator=(const TwoThreadCount&) = delete;
  ~TwoThreadCount() { Join(); }

  void Count(std::string_view run) {
    EntityCounter& counter = counters_.emplace_back();
    if (counters_.size() % 2 == 1) {
      counter.Count(run);
      return;
    }
    if (!helper_.joinable()) helper_ = std::thread([this] { Work(); });
    std::unique_ptr<Job> job = queue_.Empty();
    job->bytes.assign(run);
    job->counter = &counter;
    queue_.Push(std::move(job));
  }

  // The counts of all runs, once the helper is done.
  EntityCounter Total() {
    Join();
    EntityCounter total;
    for (const EntityCounter& c : counters_) total.Merge(c);
    return total;
  }

 private:
  struct Job {
    std::string bytes;
    EntityCounter* counter = nullptr;
  };

  void Work() {
    while (std::unique_ptr<Job> job = queue_.Pop()) {
      job->counter->Count(job->bytes);
      queue_.Recycle(std::move(job));
    }
  }

  void Join() {
    if (!helper_.joinable()) return;
    queue_.Close();
    helper_.join();
  }

  std::deque<EntityCounter> counters_;  // one per run; added elements never move
  PieceQueue<Job, 3> queue_;
  std::thread helper_;
};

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

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A line of exactly four numbers of the plain form (see
// ReadPlainDecimalPadded; the reader's lines are followed by readable
// padding), read in one pass: what splitting the line and reading its four
// fields gives. False for any other line, which then goes the general way.
bool ReadFourPlainNumbers(std::string_view line, std::array<double, 4>& v) {
  const char* p = line.data();
  const char* const end = p + line.size();
  while (p != end && IsBlank(*p)) ++p;
  for (std::size_t k = 0; k < 4; ++k) {
    if (k > 0) {
      if (p == end || !IsBlank(*p)) return false;
      do {
        ++p;
      } while (p != end && IsBlank(*p));
    }
    if (!ReadPlainDecimalPadded(p, end, &v[k])) return false;
  }
  return p == end;  // a blank after the fourth would start a fifth field
}

}  // namespace

bool TJGdata::OpenTempFile(const std::u16string& fn) {
  MojiCode = false;
  if (!FileExistsSafe(platform_, fn)) return false;
  // A first look over the file sizes the storage; a file that cannot be read
  // to its end here leaves the model as it was.
  TwoThreadCount counting;
  bool first = true;
  bool utf16 = false;
  std::size_t bytes = 0;
  const bool looked = ReadFileInLineRuns(platform_, fn, [&](std::string_view run) {
    bytes += run.size();
    if (first) {
      first = false;
      const TextEncoding e = DetectEncoding(run);
      utf16 = e == TextEncoding::kUtf16LE || e == TextEncoding::kUtf16BE;
      if (utf16) return false;
      if (e == TextEncoding::kUtf8Bom) run.remove_prefix(3);
    }
    counting.Count(run);
    return true;
  });
  const EntityCounter counter = counting.Total();
  if (!looked) return false;
  std::vector<LargeBlock> fill;
  if (!utf16) counter.Reserve(*this, platform_, &fill);
  // The pages the entities will fill are made present on a thread of their
  // own while the file is read, when there are enough of them to pay for it.
  std::size_t fill_bytes = 0;
  for (const LargeBlock& b : fill) fill_bytes += b.bytes;
  std::jthread populate;
  if (fill_bytes >= kReadAheadBytes) {
    populate = std::jthread([this, &fill] {
      for (const LargeBlock& b : fill) platform_.PopulateLargeBlock(b.start, b.bytes);
    });
  }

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
  const bool read =
      bytes >= kReadAheadBytes
          ? ReadTextFileLinesAhead(
                platform_, fn, &encoding, &ReadFourPlainNumbers,
                [&](const FourNumbers& v) { ReadFourNumbers(v[0], v[1], v[2], v[3]); },
                other_ascii_line, text_line)
          : ReadTextFileLines(platform_, fn, &encoding, ascii_line, text_line);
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
  const Integer text_code = TextCode(code);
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
