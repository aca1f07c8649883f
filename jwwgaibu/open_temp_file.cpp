// The exchange file to the line table: OpenTempFile, and ReadTempBytes and
// ReadTempLines for one held in memory. The first look sizes
// the storage, then the lines come (read ahead on a second thread for a
// large file), lines of four plain numbers go straight to the last row, and
// a line no row takes is counted in the report of the lines not read.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "jwwgaibu/first_look.h"
#include "jwwgaibu/helper_thread.h"
#include "jwwgaibu/jwwgaibu.h"
#include "jwwgaibu/line_fields.h"
#include "jwwgaibu/line_runs.h"
#include "jwwgaibu/line_table.h"
#include "jwwgaibu/scan.h"
#include "jwwgaibu/text_file.h"
#include "myfunc/myfunc.h"

namespace jwkeys {

bool TJGdata::OpenTempFile(const std::u16string& fn) {
  MojiCode = false;
  last_read_ = ReadReport();
  if (!FileExistsSafe(platform_, fn)) return false;
  return ReadExchange([&] { return platform_.OpenForReading(fn); });
}

bool TJGdata::ReadTempBytes(std::string_view bytes) {
  MojiCode = false;
  last_read_ = ReadReport();
  return ReadExchange([bytes] { return std::make_unique<BytesReader>(bytes); });
}

bool TJGdata::ReadTempLines(std::span<const std::u16string> lines) {
  return ReadTempBytes(Utf8FileBytes(lines));
}

bool TJGdata::ReadExchange(const std::function<std::unique_ptr<FileReader>()>& open) {
  const ReadTuning library_tuning;
  const ReadTuning& tuning = read_tuning_ != nullptr ? *read_tuning_ : library_tuning;
  // A first look over the file sizes the storage; a file that cannot be read
  // to its end here leaves the model as it was.
  const FirstLook look = LookOverFile(open, tuning);
  if (!look.read) return false;
  if (!look.utf16) look.counter.Reserve(*this, platform_);

  auto fields = std::make_unique<LineFields>();
  auto ascii = std::make_unique<AsciiFields>();
  std::u16string wide;
  std::array<double, 4> numbers{};
  TextEncoding encoding = TextEncoding::kAnsi;
  std::int64_t number = 0;  // of the line being read
  const auto four_numbers = [&](const FourNumbers& v) {
    ++number;
    ReadFourNumbers(v[0], v[1], v[2], v[3]);
  };
  const auto tally = [&](LineRow row, std::u16string_view code) {
    if (row == LineRow::kFile) last_read_.file_line = true;
    if (row < LineRow::kBlank) CountUnread(code, number, &last_read_);
  };
  // Lines of ASCII, the bulk of a file, are read as bytes: a line of four
  // numbers is stored from them directly, others are read as text.
  const auto other_ascii_line = [&](std::string_view line) {
    ++number;
    ascii->Split(line);
    if (ascii->MayHaveCode()) {
      WidenFields(*ascii, line, wide, *fields);
      fields->bytes = ascii.get();
      fields->line = line;
      tally(ReadFields(*fields), (*fields)[0]);
      return;
    }
    const LineRow row =
        ascii->n == 1 && ascii->f[0].empty() ? LineRow::kBlank : RowOfUncoded(ascii->n);
    if (row == LineRow::kLine) {
      auto f = [&](int k) { return ReadNumberField(*ascii, line, k); };
      ReadFourNumbers(f(0), f(1), f(2), f(3));
    } else if (row == LineRow::kNone) {
      const std::string_view code = ascii->f[0];
      tally(row, std::u16string(code.begin(), code.end()));
    }
  };
  const auto ascii_line = [&](std::string_view line) {
    if (ReadFourPlainNumbers(line, numbers)) {
      four_numbers(numbers);
    } else {
      other_ascii_line(line);
    }
  };
  const auto text_line = [&](std::u16string_view line) {
    ++number;
    fields->bytes = nullptr;
    fields->Split(line);
    tally(ReadFields(*fields), (*fields)[0]);
  };
  // The arrays hold exactly their entities while the lines are stored, and
  // take the block rule's lengths once at the end: the room the first look
  // reserved is written once, not cleared first.
  ExactLengths(true);
  bool read = false;
  try {
    // A large file is read and split, and its lines of four numbers read, on
    // a second thread ahead of the storing.
    if (!look.utf16 && look.bytes >= tuning.thread_bytes) {
      read = ReadLinesAhead(platform_, open, tuning, &encoding, &ReadFourPlainNumbers, four_numbers,
                            other_ascii_line, text_line);
    } else if (const std::unique_ptr<FileReader> file = open()) {
      read = ReadLinesOfFile(platform_, *file, tuning, &encoding, ascii_line, text_line);
    }
  } catch (...) {
    ExactLengths(false);
    throw;
  }
  ExactLengths(false);
  MojiCode = encoding == TextEncoding::kUtf8Bom;
  FileEncoding = encoding;
  return read;
}

}  // namespace jwkeys
