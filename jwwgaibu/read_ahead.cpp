// The reading thread: a large file read and split into lines ahead of use.
// Its lines of numbers are read there too; the calling thread keeps the
// handlers, in the file's order.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "jwwgaibu/line_runs.h"
#include "jwwgaibu/piece_queue.h"
#include "jwwgaibu/text_file.h"

namespace jwkeys {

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
// take_numbers on the ASCII ones. It stops at a NUL, which ends the text. A
// UTF-16 file is only recognised, for the calling side to read the usual way.
void ReadAhead(FileReader& file, std::size_t piece_bytes, FourNumberTest take_numbers,
               AheadQueue& queue, AheadResult& result) {
  bool first = true;
  bool utf16 = false;
  TextEncoding found = TextEncoding::kAnsi;
  try {
    const bool read = ReadRuns(file, piece_bytes, [&](std::string_view run) {
      if (first) {
        first = false;
        found = DetectEncoding(run);
        utf16 = found == TextEncoding::kUtf16LE || found == TextEncoding::kUtf16BE;
        if (utf16) return false;
        if (found == TextEncoding::kUtf8Bom) run.remove_prefix(kUtf8Mark.size());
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

bool ReadLinesAhead(Platform& platform, const OpenReader& open, const ReadTuning& tuning,
                    TextEncoding* encoding, FourNumberTest take_numbers,
                    const std::function<void(const FourNumbers& numbers)>& on_numbers,
                    const AsciiLineHandler& on_ascii_line, const LineHandler& on_line) {
  std::unique_ptr<FileReader> file = open();
  if (file == nullptr) return false;
  AheadQueue queue;
  AheadResult result;
  std::thread reader;
  if (!tuning.start_thread(
          &reader, [&] { ReadAhead(*file, tuning.piece_bytes, take_numbers, queue, result); })) {
    // No second thread: the same lines, read here.
    return ReadLinesOfFile(
        platform, *file, tuning, encoding,
        [&](std::string_view line) {
          FourNumbers numbers;
          if (take_numbers(line, numbers)) {
            on_numbers(numbers);
          } else {
            on_ascii_line(line);
          }
        },
        on_line);
  }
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
  if (result.utf16) {
    file = open();
    return file != nullptr &&
           ReadLinesOfFile(platform, *file, tuning, encoding, on_ascii_line, on_line);
  }
  if (!result.read) return false;
  if (encoding != nullptr) *encoding = result.encoding;
  return true;
}

bool ReadTextFileLinesAhead(Platform& platform, const std::u16string& path, TextEncoding* encoding,
                            FourNumberTest take_numbers,
                            const std::function<void(const FourNumbers& numbers)>& on_numbers,
                            const std::function<void(std::string_view line)>& on_ascii_line,
                            const std::function<void(std::u16string_view line)>& on_line) {
  return ReadLinesAhead(
      platform, [&] { return platform.OpenForReading(path); }, ReadTuning(), encoding, take_numbers,
      on_numbers, on_ascii_line, on_line);
}

}  // namespace jwkeys
