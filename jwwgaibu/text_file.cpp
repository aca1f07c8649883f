// Text files read into lines on the calling thread, and written back.
// Runs of bytes are decoded and split into lines here.
#include "jwwgaibu/text_file.h"

#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "jwwgaibu/line_runs.h"
#include "myfunc/myfunc.h"

namespace jwkeys {

namespace {

bool IsBreak(std::uint32_t u) { return u == 0x0D || u == 0x0A; }

// UTF-16 text is decoded in pieces of about `units` units, each ending right
// after a line break, so that no character and no CR LF pair is cut and the
// decoded text never has to exist as a whole. The end (exclusive) of the
// piece that starts at start: after the last line break within `units`, or
// after the first break beyond when a single line is longer, or the end of
// the text. unit(i) gives the code unit at i.
template <typename UnitAt>
std::size_t ChunkEnd(const UnitAt& unit, std::size_t size, std::size_t start, std::size_t units) {
  if (size - start <= units) return size;
  std::size_t limit = start + units;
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

void ReadUtf16(std::string_view bytes, bool big_endian, std::size_t piece_units,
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
    const std::size_t end = ChunkEnd(unit, units, start, piece_units > 0 ? piece_units : 1);
    buffer.resize(end - start);
    for (std::size_t i = start; i < end; ++i) buffer[i - start] = unit(i);
    SplitLines(buffer, on_line);
    start = end;
  }
}

}  // namespace

void DecodeLine(Platform& platform, std::string_view line, bool utf8, std::u16string& buffer,
                const LineHandler& on_line) {
  std::size_t length = 0;
  if (!utf8) {
    on_line(platform.DecodeAnsi(line));
  } else if (DecodeValidUtf8(line, buffer, &length)) {
    on_line(std::u16string_view(buffer.data(), length));
  } else {
    on_line(FromUtf8(line));
  }
}

bool ReadLinesOfFile(Platform& platform, FileReader& file, const ReadTuning& tuning,
                     TextEncoding* encoding, const AsciiLineHandler& on_ascii_line,
                     const LineHandler& on_line) {
  TextEncoding found = TextEncoding::kAnsi;
  bool first = true;
  std::string utf16;  // a UTF-16 file is gathered and decoded whole
  std::u16string buffer;
  const bool read = ReadRuns(file, tuning.piece_bytes, [&](std::string_view run) {
    if (first) {
      first = false;
      found = DetectEncoding(run);
      if (found == TextEncoding::kUtf8Bom) run.remove_prefix(kUtf8Mark.size());
    }
    if (found == TextEncoding::kUtf16LE || found == TextEncoding::kUtf16BE) {
      utf16.append(run);
      return true;
    }
    return ReadLinesOfRun(platform, run, found == TextEncoding::kUtf8Bom, buffer, on_ascii_line,
                          on_line);
  });
  if (!read) return false;
  if (!utf16.empty()) {
    ReadUtf16(std::string_view(utf16).substr(2), found == TextEncoding::kUtf16BE,
              tuning.utf16_piece_units, on_line);
  }
  if (encoding != nullptr) *encoding = found;
  return true;
}

bool ReadTextFileLines(Platform& platform, const std::u16string& path, TextEncoding* encoding,
                       const std::function<void(std::string_view line)>& on_ascii_line,
                       const std::function<void(std::u16string_view line)>& on_line) {
  const std::unique_ptr<FileReader> file = platform.OpenForReading(path);
  return file != nullptr &&
         ReadLinesOfFile(platform, *file, ReadTuning(), encoding, on_ascii_line, on_line);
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

std::string Utf8FileBytes(std::span<const std::u16string> lines) {
  std::string bytes(kUtf8Mark);
  for (const std::u16string& line : lines) {
    bytes += ToUtf8(line);
    bytes += "\r\n";
  }
  return bytes;
}

bool WriteTextFileLines(Platform& platform, const std::u16string& path,
                        std::span<const std::u16string> lines) {
  return WriteFileOrDelete(platform, path, [&](std::string& storage) -> std::string_view {
    storage = Utf8FileBytes(lines);
    return storage;
  });
}

bool WriteTextFileLines(Platform& platform, const std::u16string& path,
                        std::span<const std::u16string> lines, TextEncoding encoding) {
  if (encoding != TextEncoding::kAnsi) return WriteTextFileLines(platform, path, lines);
  std::string ansi;
  for (const std::u16string& line : lines) {
    std::string bytes = platform.EncodeAnsi(line);
    if (platform.DecodeAnsi(bytes) != line) return WriteTextFileLines(platform, path, lines);
    ansi += bytes;
    ansi += "\r\n";
  }
  return WriteFileOrDelete(platform, path, [&](std::string&) -> std::string_view { return ansi; });
}

}  // namespace jwkeys
