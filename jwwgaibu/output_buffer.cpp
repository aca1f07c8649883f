// The output buffer t_Mem, the lines every command builds in it, the comment
// and area lines, and the file writer.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "jwwgaibu/jwwgaibu.h"
#include "jwwgaibu/text_file.h"
#include "myfunc/myfunc.h"

namespace jwkeys {

// Opens the next entry and leaves it open: the caller appends its pieces and must finish with
// EndLine, which is what counts the line as stored.
void TJGdata::NextLine() {
  if (t_MemN < 0) t_MemN = 0;  // a count set below zero by hand starts afresh
  ++t_MemN;
  const auto count = static_cast<std::size_t>(t_MemN);
  // Lengths go in blocks of 1000: count 1 gives 1000, count 1001 gives 2000. The second test
  // covers a count raised by hand past the array.
  if (t_MemN % 1000 == 1 || count > t_Mem.size()) t_Mem.SetLength((count + 999) / 1000 * 1000);
  t_Mem.BeginLine(count - 1);
}

void TJGdata::SendMem(const std::u16string& s) {
  NextLine();
  t_Mem.AppendText(s);
  t_Mem.EndLine();
}

void TJGdata::ReserveOutput(std::size_t bytes) {
  const std::size_t before = t_Mem.capacity();
  char* storage = t_Mem.ReserveStorage(bytes);
  if (t_Mem.capacity() != before) platform_.PrepareLargeBlock(storage, t_Mem.capacity());
}

void TJGdata::StopJwwGaibu() {
  t_MemN = 0;
  t_Mem.Release();
}

// Leaves the line open, so that EndWithInteger or EndWithText can add the last field and close it.
void TJGdata::BeginNumberLine(std::string_view code, std::initializer_list<double> numbers) {
  NextLine();
  t_Mem.AppendAscii(code);
  char* const start = t_Mem.Reserve(numbers.size() * (kMaxFloatText + 1));
  char* o = start;
  bool first = true;
  for (double v : numbers) {
    // An empty code or one ending in a blank needs no separator before the first number; after
    // "cn0" one is written.
    if (!(first && (code.empty() || code.back() == ' '))) *o++ = ' ';
    o += FloatToFileText(v, o);
    first = false;
  }
  t_Mem.Commit(static_cast<std::size_t>(o - start));
}

void TJGdata::SendNumberLine(std::string_view code, std::initializer_list<double> numbers) {
  BeginNumberLine(code, numbers);
  t_Mem.EndLine();
}

void TJGdata::EndWithInteger(Integer v) {
  // One blank and up to eleven characters, enough for -2147483648.
  char* const start = t_Mem.Reserve(12);
  *start = ' ';
  t_Mem.Commit(static_cast<std::size_t>(std::to_chars(start + 1, start + 12, v).ptr - start));
  t_Mem.EndLine();
}

// The quote is never closed; the text runs to the end of the line.
void TJGdata::EndWithText(const std::u16string& text) {
  t_Mem.AppendAscii(" \"");
  t_Mem.AppendText(text);
  t_Mem.EndLine();
}

void TJGdata::S_Comment(const std::u16string& s) { SendMem(u"h#" + s); }

void TJGdata::S_Area() {
  SendMem(u"hn " + FloatToFileText(AreaX1) + u" " + FloatToFileText(AreaY1) + u" " +
          FloatToFileText(AreaX2) + u" " + FloatToFileText(AreaY2));
}

bool TJGdata::SaveTempFile(const std::u16string& fn) {
  // Entries within the array that no line was stored in are empty lines.
  const std::size_t lines = std::min(static_cast<std::size_t>(std::max(t_MemN, 0)), t_Mem.size());
  // With two lines stored and t_MemN at 4, BeginLine(3) fills entry 2 and EndLine closes entry 3;
  // nothing stored is dropped.
  if (lines > t_Mem.stored()) {
    t_Mem.BeginLine(lines - 1);
    t_Mem.EndLine();
  }
  return WriteFileOrDelete(platform_, fn, [&](std::string& storage) -> std::string_view {
    if (lines == 0) {
      storage = MojiCode ? std::string(kUtf8Mark) + "hq\r\n" : "hq\r\n";
      return storage;
    }
    if (MojiCode) return t_Mem.Utf8File(lines, &storage);
    storage = t_Mem.AnsiFile(platform_, lines);
    return storage;
  });
}

}  // namespace jwkeys
