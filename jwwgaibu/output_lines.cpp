#include "jwwgaibu/output_lines.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace jwkeys {

namespace {

bool IsHigh(std::uint32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(std::uint32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// End of the run of ASCII bytes in data[p, end): eight bytes looked at
// together.
std::size_t AsciiRunEnd(const char* data, std::size_t p, std::size_t end) {
  while (end - p >= 8) {
    std::uint64_t w;
    std::memcpy(&w, data + p, 8);
    if ((w & 0x8080808080808080ULL) != 0) break;
    p += 8;
  }
  while (p < end && static_cast<unsigned char>(data[p]) < 0x80) ++p;
  return p;
}

// Decodes the bytes the buffer holds (UTF-8, lone surrogates in their own
// three-byte form) and appends them to out.
void Decode(std::string_view bytes, std::u16string& out) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const unsigned char* end = p + bytes.size();
  while (p < end) {
    const std::uint32_t c = *p;
    if (c < 0x80) {
      out.push_back(static_cast<char16_t>(c));
      p += 1;
    } else if (c < 0xE0) {
      out.push_back(static_cast<char16_t>(((c & 0x1F) << 6) | (p[1] & 0x3Fu)));
      p += 2;
    } else if (c < 0xF0) {
      out.push_back(
          static_cast<char16_t>(((c & 0x0F) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu)));
      p += 3;
    } else {
      const std::uint32_t cp =
          (((c & 0x07) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu)) -
          0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
      p += 4;
    }
  }
}

}  // namespace

OutputLines::OutputLines() = default;

OutputLines::~OutputLines() { std::free(data_); }

void OutputLines::Release() {
  std::free(data_);
  data_ = nullptr;
  used_ = capacity_ = 0;
  std::vector<std::size_t>().swap(starts_);
  lines_ = length_ = 0;
  lone_surrogates_ = false;
}

void OutputLines::SetLength(std::size_t length) {
  length_ = length;
  if (lines_ > length) DropFrom(length);
}

void OutputLines::Grow(std::size_t more) {
  if (capacity_ - used_ >= more) return;
  std::size_t want = std::max(capacity_ + capacity_ / 2, used_ + more);
  want = std::max<std::size_t>(want, 4096);
  // realloc moves large blocks by remapping their pages, without a copy and
  // without holding the old and the new block at once.
  void* grown = std::realloc(data_, want);
  if (grown == nullptr) throw std::bad_alloc();
  data_ = static_cast<char*>(grown);
  capacity_ = want;
}

char* OutputLines::ReserveStorage(std::size_t bytes) {
  if (bytes > used_) Grow(bytes - used_);
  return data_;
}

char* OutputLines::Reserve(std::size_t n) {
  Grow(n);
  return data_ + used_;
}

std::size_t OutputLines::LineStart(std::size_t i) const {
  if (i >= lines_) return used_;
  std::size_t p = starts_[i / kStride];
  for (std::size_t k = i % kStride; k > 0; --k) {
    p = static_cast<std::size_t>(static_cast<const char*>(std::memchr(data_ + p, '\n', used_ - p)) -
                                 data_) +
        1;
  }
  return p;
}

void OutputLines::DropFrom(std::size_t index) {
  if (index >= lines_) return;
  used_ = LineStart(index);
  lines_ = index;
  starts_.resize((index + kStride - 1) / kStride);
}

void OutputLines::BeginLine(std::size_t index) {
  if (used_ == 0) {
    Grow(kMarkSize);
    std::memcpy(data_, kUtf8Mark.data(), kMarkSize);
    used_ = kMarkSize;
  }
  DropFrom(index);
  while (lines_ < index) {  // entries skipped over read as empty lines
    BeginLine(lines_);
    EndLine();
  }
  if (lines_ % kStride == 0) starts_.push_back(used_);
}

void OutputLines::EndLine() {
  AppendAscii(std::string_view("\r\n", 2));
  ++lines_;
}

void OutputLines::AppendAscii(std::string_view ascii) {
  Grow(ascii.size());
  std::memcpy(data_ + used_, ascii.data(), ascii.size());
  used_ += ascii.size();
}

void OutputLines::AppendAscii(char c) {
  Grow(1);
  data_[used_++] = c;
}

void OutputLines::AppendText(std::u16string_view text) {
  Grow(3 * text.size());  // no unit takes more than three bytes
  char* o = data_ + used_;
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) {
    std::uint32_t c = text[i];
    if (c < 0x80) {
      if (c == u'\r' || c == u'\n' || c == 0) {
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
        c = u' ';
      }
      *o++ = static_cast<char>(c);
    } else if (c < 0x800) {
      *o++ = static_cast<char>(0xC0 | (c >> 6));
      *o++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (IsHigh(c) && i + 1 < n && IsLow(text[i + 1])) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00u);
      *o++ = static_cast<char>(0xF0 | (c >> 18));
      *o++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *o++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
      if (IsHigh(c) || IsLow(c)) lone_surrogates_ = true;
      *o++ = static_cast<char>(0xE0 | (c >> 12));
      *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *o++ = static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  used_ = static_cast<std::size_t>(o - data_);
}

std::u16string OutputLines::operator[](std::size_t i) const {
  std::u16string out;
  if (i >= lines_) return out;
  const std::size_t start = LineStart(i);
  const auto* nl = static_cast<const char*>(std::memchr(data_ + start, '\n', used_ - start));
  const std::size_t stop = static_cast<std::size_t>(nl - data_) - 1;  // at the CR
  Decode(std::string_view(data_ + start, stop - start), out);
  return out;
}

std::string_view OutputLines::Utf8File(std::size_t lines, std::string* scratch) const {
  const std::string_view file(data_, LineStart(std::min(lines, lines_)));
  if (!lone_surrogates_) return file;
  // ED A0..BF xx is a surrogate's own form; the file gets U+FFFD (EF BF BD),
  // which is as long.
  scratch->assign(file);
  for (std::size_t i = 0; i + 2 < scratch->size(); ++i) {
    auto b = [&](std::size_t k) { return static_cast<unsigned char>((*scratch)[k]); };
    if (b(i) == 0xED && b(i + 1) >= 0xA0) {
      (*scratch)[i] = '\xEF';
      (*scratch)[i + 1] = '\xBF';
      (*scratch)[i + 2] = '\xBD';
      i += 2;
    }
  }
  return *scratch;
}

std::string OutputLines::AnsiFile(Platform& platform, std::size_t lines) const {
  const std::size_t end = LineStart(std::min(lines, lines_));
  std::string out;
  out.reserve(end);  // no code page takes more bytes than UTF-8
  std::u16string run;
  std::size_t p = std::min(kMarkSize, end);
  // Every ANSI code page keeps ASCII as it is, so ASCII is copied and only
  // the runs of other characters go through the code page. A run of bytes
  // from 0x80 up holds whole characters, for UTF-8 puts no ASCII byte inside
  // one.
  while (p < end) {
    const std::size_t ascii_end = AsciiRunEnd(data_, p, end);
    out.append(data_ + p, ascii_end - p);
    p = ascii_end;
    std::size_t q = p;
    while (q < end && static_cast<unsigned char>(data_[q]) >= 0x80) ++q;
    if (q == p) continue;
    run.clear();
    Decode(std::string_view(data_ + p, q - p), run);
    out += platform.EncodeAnsi(run);
    p = q;
  }
  return out;
}

}  // namespace jwkeys
