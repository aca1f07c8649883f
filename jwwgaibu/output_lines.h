// The output buffer t_Mem: the command lines kept end to end in one block of
// bytes, as the UTF-8 file will hold them (each line followed by CR LF, after
// room for the byte-order mark), so that saving in UTF-8 writes the block as
// it is, and a line costs its own bytes and no allocation of its own.
//
// Entries read back as the text that was stored. A lone surrogate is kept in
// its own three-byte form so that it reads back unchanged; the file gets
// U+FFFD for it, as for any text that is not well-formed.
#ifndef JWKEYS_JWWGAIBU_OUTPUT_LINES_H_
#define JWKEYS_JWWGAIBU_OUTPUT_LINES_H_

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "encoding/encoding.h"
#include "platform/platform.h"

namespace jwkeys {

class OutputLines {
 public:
  OutputLines();
  ~OutputLines();
  OutputLines(const OutputLines&) = delete;
  OutputLines& operator=(const OutputLines&) = delete;

  // --- The array as callers see it -----------------------------------------
  // The length the block rule gave (see TJGdata::SendMem); entries past the
  // lines stored read as empty texts.
  std::size_t size() const { return length_; }
  bool empty() const { return length_ == 0; }
  // Bytes held for the lines; 0 once the storage is released.
  std::size_t capacity() const { return capacity_; }
  // Entry i, for i below size() (an empty text otherwise).
  std::u16string operator[](std::size_t i) const;

  class const_iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = std::u16string;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::u16string;
    const_iterator() = default;
    const_iterator(const OutputLines* lines, std::size_t i) : lines_(lines), i_(i) {}
    std::u16string operator*() const { return (*lines_)[i_]; }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator old = *this;
      ++i_;
      return old;
    }
    const_iterator operator+(difference_type n) const {
      return {lines_, i_ + static_cast<std::size_t>(n)};
    }
    difference_type operator-(const const_iterator& o) const {
      return static_cast<difference_type>(i_) - static_cast<difference_type>(o.i_);
    }
    bool operator==(const const_iterator& o) const { return i_ == o.i_; }

   private:
    const OutputLines* lines_ = nullptr;
    std::size_t i_ = 0;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, length_}; }

  // --- Writing --------------------------------------------------------------
  // Sets the length (the block rule's), keeping the stored lines below it.
  void SetLength(std::size_t length);
  // Empties the buffer and releases its storage.
  void Release();
  // Storage for at least `bytes` bytes of lines in all, so that filling it
  // that far moves nothing; returns the storage (null when there is none).
  char* ReserveStorage(std::size_t bytes);

  // Starts entry `index` as a new line: lines stored at and after it are
  // dropped, missing ones before it become empty lines. Then the pieces
  // below build the line, and EndLine finishes it.
  void BeginLine(std::size_t index);
  // Text, with each CR LF pair, lone CR, lone LF and NUL as one blank.
  void AppendText(std::u16string_view text);
  // ASCII that holds no line break or NUL (codes, numbers, blanks).
  void AppendAscii(std::string_view ascii);
  void AppendAscii(char c);
  // Room for n more bytes at the end, to be filled through Tail and Commit.
  char* Reserve(std::size_t n);
  void Commit(std::size_t n) { used_ += n; }
  void EndLine();

  // --- Saving ---------------------------------------------------------------
  // The first `lines` lines (at most those stored) as the UTF-8 file holds
  // them, byte-order mark first. Points into the buffer unless a lone
  // surrogate needs its replacement, then into *scratch.
  std::string_view Utf8File(std::size_t lines, std::string* scratch) const;
  // The first `lines` lines encoded in the ANSI code page, CR LF after each.
  std::string AnsiFile(Platform& platform, std::size_t lines) const;
  // Lines stored so far.
  std::size_t stored() const { return lines_; }

 private:
  static constexpr std::size_t kStride = 16;  // one start offset kept per this many lines
  static constexpr std::size_t kMarkSize = kUtf8Mark.size();

  // Byte offset where line i starts (i up to lines_; lines_ is the end).
  std::size_t LineStart(std::size_t i) const;
  void Grow(std::size_t more);
  void DropFrom(std::size_t index);

  char* data_ = nullptr;  // malloc'd, so that growing can use realloc
  std::size_t used_ = 0;
  std::size_t capacity_ = 0;
  std::vector<std::size_t> starts_;  // start of lines 0, kStride, 2 kStride, ...
  std::size_t lines_ = 0;
  std::size_t length_ = 0;
  bool lone_surrogates_ = false;  // a lone surrogate was stored since the last release
};

}  // namespace jwkeys

#endif  // JWKEYS_JWWGAIBU_OUTPUT_LINES_H_
