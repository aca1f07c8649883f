#include "jwwgaibu/text_file.h"

#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "jwwgaibu/piece_queue.h"
#include "jwwgaibu/scan.h"
#include "myfunc/myfunc.h"

namespace jwkeys {

namespace {

// Text is decoded in pieces of about this many units, each ending right after
// a line break, so that no character and no CR LF pair is cut and the decoded
// text never has to exist as a whole.
constexpr std::size_t kChunkUnits = 64 * 1024;

bool IsBreak(std::uint32_t u) { return u == 0x0D || u == 0x0A; }

// End (exclusive) of the chunk that starts at start: after the last line
// break within kChunkUnits, or after the first break beyond when a single line
// is longer, or the end of the text. unit(i) gives the code unit at i.
template <typename UnitAt>
std::size_t ChunkEnd(const UnitAt& unit, std::size_t size, std::size_t start) {
  if (size - start <= kChunkUnits) return size;
  std::size_t limit = start + kChunkUnits;
  std::size_t p = limit;
  while (p > start && !IsBreak(unit(p - 1))) --p;
  if (p == start) {
    p = limit;
    while (p < size && !IsBreak(unit(p))) ++p;
    if (p == size) return size;
    ++p;
  }
  // Keep CR LF together.
  if (unit(p - 1) == 0x0D && p < size && unit(p) == 0x0A) ++p;
  return p;
}

void SplitLines(std::u16string_view text,
                const std::function<void(std::u16string_view line)>& on_line) {
  const char16_t* data = text.data();
  const std::size_t size = text.size();
  std::size_t start = 0;
  while (start < size) {
    const std::size_t p = static_cast<std::size_t>(
        FindAnyOf(data + start, data + size, u'\r', u'\n', u'\r', u'\n') - data);
    on_line(std::u16string_view(data + start, p - start));
    const bool crlf = p < size && data[p] == u'\r' && p + 1 < size && data[p + 1] == u'\n';
    start = p + (crlf ? 2 : 1);
  }
}

// Decodes valid UTF-8 into out (which keeps its size between calls; *length
// receives the units written). False at the first invalid sequence: the
// caller then leaves the piece to FromUtf8, which owns the replacement rule.
bool DecodeValidUtf8(std::string_view in, std::u16string& out, std::size_t* length) {
  if (out.size() < in.size()) out.resize(in.size());  // never more units than bytes
  const auto* p = reinterpret_cast<const unsigned char*>(in.data());
  const unsigned char* end = p + in.size();
  char16_t* o = out.data();
  while (p < end) {
#if defined(__SSE2__)
    // Runs of ASCII, sixteen bytes at a time: widened by interleaving with
    // zero bytes.
    while (end - p >= 16) {
      const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      if (_mm_movemask_epi8(w) != 0) break;
      const __m128i zero = _mm_setzero_si128();
      _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_unpacklo_epi8(w, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 8), _mm_unpackhi_epi8(w, zero));
      o += 16;
      p += 16;
    }
#endif
    while (end - p >= 8) {
      std::uint64_t w;
      std::memcpy(&w, p, 8);
      if ((w & 0x8080808080808080ULL) != 0) break;
      for (int i = 0; i < 8; ++i) o[i] = p[i];
      o += 8;
      p += 8;
    }
    if (p == end) break;
    const unsigned c = *p;
    if (c < 0x80) {
      *o++ = static_cast<char16_t>(c);
      ++p;
      continue;
    }
    auto cont = [&](std::ptrdiff_t i) { return (p[i] & 0xC0) == 0x80; };
    if (c >= 0xC2 && c <= 0xDF) {
      if (end - p < 2 || !cont(1)) return false;
      *o++ = static_cast<char16_t>(((c & 0x1F) << 6) | (p[1] & 0x3F));
      p += 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      if (end - p < 3 || !cont(1) || !cont(2)) return false;
      if ((c == 0xE0 && p[1] < 0xA0) || (c == 0xED && p[1] >= 0xA0)) return false;
      *o++ = static_cast<char16_t>(((c & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
      p += 3;
    } else if (c >= 0xF0 && c <= 0xF4) {
      if (end - p < 4 || !cont(1) || !cont(2) || !cont(3)) return false;
      if ((c == 0xF0 && p[1] < 0x90) || (c == 0xF4 && p[1] >= 0x90)) return false;
      std::uint32_t cp =
          ((c & 0x07) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu);
      cp -= 0x10000;
      *o++ = static_cast<char16_t>(0xD800 + (cp >> 10));
      *o++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
      p += 4;
    } else {
      return false;
    }
  }
  *length = static_cast<std::size_t>(o - out.data());
  return true;
}

// Bytes of the file read at once; a longer line makes the buffer grow.
constexpr std::size_t kPieceBytes = 256 * 1024;
static_assert(kLinePadding >= 32);

// The length of the bytes up to and including their last line break, 0
// when there is none. A CR as the very last byte does not count: the LF
// that may follow it is not read yet.
std::size_t EndOfLastBreak(std::string_view bytes) {
  std::size_t p = bytes.size();
  if (p > 0 && bytes[p - 1] == '\r') --p;
  while (p > 0 && bytes[p - 1] != '\n' && bytes[p - 1] != '\r') --p;
  return p;
}

// Calls visit(line, ascii) for each line of a run of whole lines in UTF-8 or
// the ANSI code page, in order; ascii tells that the line has ASCII bytes
// only. False when a NUL ended the text.
template <typename Visit>
bool ForEachLineOfRun(std::string_view run, const Visit& visit) {
  const char* p = run.data();
  const char* const end = p + run.size();
  while (p < end) {
    bool ascii = true;
    const char* const e = FindLineEnd(p, end, &ascii);
    const std::string_view line(p, static_cast<std::size_t>(e - p));
    const bool nul = e < end && *e == '\0';
    if (!(nul && line.empty())) visit(line, ascii);
    if (nul) return false;
    if (e == end) break;
    p = e + (*e == '\r' && e + 1 < end && e[1] == '\n' ? 2 : 1);
  }
  return true;
}

// A line with bytes beyond ASCII, decoded for on_line.
void DecodeLine(Platform& platform, std::string_view line, bool utf8, std::u16string& buffer,
                const std::function<void(std::u16string_view line)>& on_line) {
  std::size_t length = 0;
  if (!utf8) {
    on_line(platform.DecodeAnsi(line));
  } else if (DecodeValidUtf8(line, buffer, &length)) {
    on_line(std::u16string_view(buffer.data(), length));
  } else {
    on_line(FromUtf8(line));
  }
}

// The lines of a run: a line of ASCII bytes only goes to on_ascii_line as it
// is (its bytes are its UTF-16 units in either encoding), any other is
// decoded for on_line. False when a NUL ended the text.
bool ReadLinesOfRun(Platform& platform, std::string_view run, bool utf8, std::u16string& buffer,
                    const std::function<void(std::string_view line)>& on_ascii_line,
                    const std::function<void(std::u16string_view line)>& on_line) {
  return ForEachLineOfRun(run, [&](std::string_view line, bool ascii) {
    if (ascii) {
      on_ascii_line(line);
    } else {
      DecodeLine(platform, line, utf8, buffer, on_line);
    }
  });
}

void ReadUtf16(std::string_view bytes, bool big_endian,
               const std::function<void(std::u16string_view line)>& on_line) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  const bool odd = bytes.size() % 2 != 0;
  std::size_t units = bytes.size() / 2;
  auto unit = [&](std::size_t i) -> char16_t {
    if (i == bytes.size() / 2) return u'\uFFFD';  // the odd trailing byte
    return static_cast<char16_t>(big_endian ? (b[2 * i] << 8) | b[2 * i + 1]
                                            : b[2 * i] | (b[2 * i + 1] << 8));
  };
  if (odd) ++units;
  for (std::size_t i = 0; i < units; ++i) {
    if (unit(i) == 0) {
      units = i;
      break;
    }
  }
  std::u16string buffer;
  std::size_t start = 0;
  while (start < units) {
    const std::size_t end = ChunkEnd(unit, units, start);
    buffer.resize(end - start);
    for (std::size_t i = start; i < end; ++i) buffer[i - start] = unit(i);
    SplitLines(buffer, on_line);
    start = end;
  }
}

std::size_t Utf8Length(std::u16string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    if (c < 0x80) {
      n += 1;
    } else if (c < 0x800) {
      n += 2;
    } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
               s[i + 1] <= 0xDFFF) {
      n += 4;
      ++i;
    } else {
      n += 3;  // other characters, and U+FFFD for an unpaired surrogate
    }
  }
  return n;
}

char* EncodeUtf8(std::u16string_view s, char* o) {
  auto put = [&o](std::uint32_t b) { *o++ = static_cast<char>(b); };
  for (std::size_t i = 0; i < s.size(); ++i) {
    std::uint32_t c = s[i];
    if (c < 0x80) {
      put(c);
    } else if (c < 0x800) {
      put(0xC0 | (c >> 6));
      put(0x80 | (c & 0x3F));
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      if (c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00u);
        ++i;
        put(0xF0 | (c >> 18));
        put(0x80 | ((c >> 12) & 0x3F));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
      } else {
        put(0xEF);
        put(0xBF);
        put(0xBD);
      }
    } else {
      put(0xE0 | (c >> 12));
      put(0x80 | ((c >> 6) & 0x3F));
      put(0x80 | (c & 0x3F));
    }
  }
  return o;
}

std::string EncodeFileUtf8(std::span<const std::u16string> lines) {
  std::size_t total = 3;
  for (const std::u16string& line : lines) total += Utf8Length(line) + 2;
  std::string bytes(total, '\0');
  char* o = bytes.data();
  *o++ = '\xEF';
  *o++ = '\xBB';
  *o++ = '\xBF';
  for (const std::u16string& line : lines) {
    o = EncodeUtf8(line, o);
    *o++ = '\r';
    *o++ = '\n';
  }
  return bytes;
}

// Lines are joined into pieces of whole lines, so the code page conversion
// runs a few times per file instead of once per line, and a surrogate pair is
// never cut.
std::string EncodeFileAnsi(Platform& platform, std::span<const std::u16string> lines) {
  std::string bytes;
  std::u16string piece;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    piece += lines[i];
    piece += u"\r\n";
    if (piece.size() >= kChunkUnits || i + 1 == lines.size()) {
      bytes += platform.EncodeAnsi(piece);
      piece.clear();
    }
  }
  return bytes;
}

}  // namespace

TextEncoding DetectEncoding(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return TextEncoding::kUtf8Bom;
  if (bytes.starts_with("\xFF\xFE")) return TextEncoding::kUtf16LE;
  if (bytes.starts_with("\xFE\xFF")) return TextEncoding::kUtf16BE;
  return TextEncoding::kAnsi;
}

namespace {

// ReadFileInLineRuns on a file opened for reading.
bool ReadRuns(FileReader& file, const std::function<bool(std::string_view run)>& on_run) {
  // The room for the file's bytes, and readable padding behind it.
  std::size_t room = kPieceBytes;
  std::string buffer(room + kLinePadding, '\0');
  std::size_t used = 0;
  bool at_end = false;
  while (!at_end) {
    while (used < room) {
      const std::ptrdiff_t got = file.Read(buffer.data() + used, room - used);
      if (got < 0) return false;
      if (got == 0) {
        at_end = true;
        break;
      }
      used += static_cast<std::size_t>(got);
    }
    const std::size_t cut = at_end ? used : EndOfLastBreak(std::string_view(buffer.data(), used));
    if (cut == 0 && !at_end) {
      room *= 2;  // one line longer than the buffer
      buffer.resize(room + kLinePadding);
      continue;
    }
    if (cut > 0 && !on_run(std::string_view(buffer.data(), cut))) return true;
    std::memmove(buffer.data(), buffer.data() + cut, used - cut);
    used -= cut;
  }
  return true;
}

}  // namespace

bool ReadFileInLineRuns(Platform& platform, const std::u16string& path,
                        const std::function<bool(std::string_view run)>& on_run) {
  const std::unique_ptr<FileReader> file = platform.OpenForReading(path);
  return file != nullptr && ReadRuns(*file, on_run);
}

bool ReadTextFileLines(Platform& platform, const std::u16string& path, TextEncoding* encoding,
                       const std::function<void(std::string_view line)>& on_ascii_line,
                       const std::function<void(std::u16string_view line)>& on_line) {
  TextEncoding found = TextEncoding::kAnsi;
  bool first = true;
  std::string utf16;  // a UTF-16 file is gathered and decoded whole
  std::u16string buffer;
  const bool read = ReadFileInLineRuns(platform, path, [&](std::string_view run) {
    if (first) {
      first = false;
      found = DetectEncoding(run);
      if (found == TextEncoding::kUtf8Bom) run.remove_prefix(3);
    }
    if (found == TextEncoding::kUtf16LE || found == TextEncoding::kUtf16BE) {
      utf16.append(run);
      return true;
    }
    return ReadLinesOfRun(platform, run, found == TextEncoding::kUtf8Bom, buffer, on_ascii_line,
                          on_line);
  });
  if (!read) return false;
  if (!utf16.empty())
    ReadUtf16(std::string_view(utf16).substr(2), found == TextEncoding::kUtf16BE, on_line);
  if (encoding != nullptr) *encoding = found;
  return true;
}

namespace {

// One run of lines split ahead: its bytes (with readable padding behind
// them), and for each line in order where it lies and where it goes.
struct AheadRun {
  enum class Kind : std::uint8_t { kAscii, kText, kNumbers };
  struct Line {
    std::size_t offset;
    std::size_t length;
    Kind kind;
  };
  std::string bytes;
  std::vector<Line> lines;
  std::vector<FourNumbers> numbers;  // those of the kNumbers lines, in order
  bool utf8 = false;                 // the file's encoding: UTF-8, else ANSI
};

// Runs from the reading thread to the calling one, at most three at a time.
using AheadQueue = PieceQueue<AheadRun, 3>;

// How the reading thread ended; read by the calling one after the join.
struct AheadResult {
  bool read = false;
  bool utf16 = false;
  TextEncoding encoding = TextEncoding::kAnsi;
  std::exception_ptr error;
};

// The reading thread: reads the file, splits its runs into lines and tries
// take_numbers on the ASCII ones. A UTF-16 file is only recognised, for
// the calling side to read the usual way.
void ReadAhead(FileReader& file, FourNumberTest take_numbers, AheadQueue& queue,
               AheadResult& result) {
  bool first = true;
  bool utf16 = false;
  TextEncoding found = TextEncoding::kAnsi;
  try {
    const bool read = ReadRuns(file, [&](std::string_view run) {
      if (first) {
        first = false;
        found = DetectEncoding(run);
        utf16 = found == TextEncoding::kUtf16LE || found == TextEncoding::kUtf16BE;
        if (utf16) return false;
        if (found == TextEncoding::kUtf8Bom) run.remove_prefix(3);
      }
      std::unique_ptr<AheadRun> ahead = queue.Empty();
      if (ahead == nullptr) return false;
      ahead->bytes.assign(run);
      ahead->bytes.append(kLinePadding, '\0');
      ahead->lines.clear();
      ahead->numbers.clear();
      ahead->utf8 = found == TextEncoding::kUtf8Bom;
      const std::string_view own(ahead->bytes.data(), run.size());
      const bool more = ForEachLineOfRun(own, [&](std::string_view line, bool ascii) {
        using Kind = AheadRun::Kind;
        Kind kind = ascii ? Kind::kAscii : Kind::kText;
        if (ascii) {
          FourNumbers numbers;
          if (take_numbers(line, numbers)) {
            ahead->numbers.push_back(numbers);
            kind = Kind::kNumbers;
          }
        }
        ahead->lines.push_back(
            {static_cast<std::size_t>(line.data() - own.data()), line.size(), kind});
      });
      queue.Push(std::move(ahead));
      return more;
    });
    result = {read, utf16, found, nullptr};
  } catch (...) {
    result = {false, false, found, std::current_exception()};
  }
  queue.Close();
}

}  // namespace

bool ReadTextFileLinesAhead(Platform& platform, const std::u16string& path, TextEncoding* encoding,
                            FourNumberTest take_numbers,
                            const std::function<void(const FourNumbers& numbers)>& on_numbers,
                            const std::function<void(std::string_view line)>& on_ascii_line,
                            const std::function<void(std::u16string_view line)>& on_line) {
  std::unique_ptr<FileReader> file = platform.OpenForReading(path);
  if (file == nullptr) return false;
  AheadQueue queue;
  AheadResult result;
  std::thread reader(ReadAhead, std::ref(*file), take_numbers, std::ref(queue), std::ref(result));
  // However the calling side ends, the reading thread is stopped and joined
  // before the queue and the file go.
  struct Joiner {
    AheadQueue& queue;
    std::thread& reader;
    ~Joiner() {
      queue.Stop();
      if (reader.joinable()) reader.join();
    }
  } joiner{queue, reader};

  std::u16string buffer;
  while (std::unique_ptr<AheadRun> run = queue.Pop()) {
    std::size_t next_numbers = 0;
    for (const AheadRun::Line& l : run->lines) {
      const std::string_view line(run->bytes.data() + l.offset, l.length);
      switch (l.kind) {
        case AheadRun::Kind::kNumbers:
          on_numbers(run->numbers[next_numbers++]);
          break;
        case AheadRun::Kind::kAscii:
          on_ascii_line(line);
          break;
        case AheadRun::Kind::kText:
          DecodeLine(platform, line, run->utf8, buffer, on_line);
          break;
      }
    }
    queue.Recycle(std::move(run));
  }
  queue.Stop();
  reader.join();
  if (result.error) std::rethrow_exception(result.error);
  if (result.utf16) return ReadTextFileLines(platform, path, encoding, on_ascii_line, on_line);
  if (!result.read) return false;
  if (encoding != nullptr) *encoding = result.encoding;
  return true;
}

bool ReadTextFileLines(Platform& platform, const std::u16string& path, TextEncoding* encoding,
                       const std::function<void(std::u16string_view line)>& on_line) {
  std::u16string wide;
  return ReadTextFileLines(
      platform, path, encoding,
      [&](std::string_view line) {
        wide.assign(line.begin(), line.end());
        on_line(wide);
      },
      on_line);
}

bool WriteFileOrDelete(Platform& platform, const std::u16string& path,
                       const std::function<std::string_view(std::string& storage)>& encode) {
  bool written = false;
  try {
    std::string storage;
    written = platform.WriteWholeFile(path, encode(storage));
  } catch (const std::exception&) {
    // Out of memory or a failing conversion: handled like a failed write.
    written = false;
  }
  if (!written && FileExistsSafe(platform, path)) FileDeleteSafe(platform, path);
  return written;
}

bool WriteTextFileLines(Platform& platform, const std::u16string& path,
                        std::span<const std::u16string> lines, bool utf8_bom) {
  return WriteFileOrDelete(platform, path, [&](std::string& storage) -> std::string_view {
    storage = utf8_bom ? EncodeFileUtf8(lines) : EncodeFileAnsi(platform, lines);
    return storage;
  });
}

}  // namespace jwkeys
