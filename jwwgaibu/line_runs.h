// Bytes to lines, the first step of reading: a file in runs of whole lines.
// Also the lines of a run; shared by the reading on the calling thread
// (text_file.cpp), the reading ahead (read_ahead.cpp) and the first look
// (first_look.cpp). Internal to the library.
#ifndef JWKEYS_JWWGAIBU_LINE_RUNS_H_
#define JWKEYS_JWWGAIBU_LINE_RUNS_H_

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "jwwgaibu/helper_thread.h"
#include "jwwgaibu/scan.h"
#include "jwwgaibu/text_file.h"
#include "platform/platform.h"

namespace jwkeys {

using RunHandler = std::function<bool(std::string_view run)>;
using AsciiLineHandler = std::function<void(std::string_view line)>;
using LineHandler = std::function<void(std::u16string_view line)>;

// ReadFileInLineRuns on a file opened for reading, piece_bytes at a time.
bool ReadRuns(FileReader& file, std::size_t piece_bytes, const RunHandler& on_run);

// Calls visit(line, ascii) for each line of a run of whole lines in UTF-8 or
// the ANSI code page, in order; ascii tells that the line has ASCII bytes
// only. False when a NUL ended the text: no line after it is visited.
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

// A line with bytes beyond ASCII, decoded for on_line; buffer is scratch
// room kept between calls.
void DecodeLine(Platform& platform, std::string_view line, bool utf8, std::u16string& buffer,
                const LineHandler& on_line);

// ReadTextFileLines (with on_ascii_line) on a file opened for reading, on
// the calling thread, in pieces of the sizes tuning gives.
bool ReadLinesOfFile(Platform& platform, FileReader& file, const ReadTuning& tuning,
                     TextEncoding* encoding, const AsciiLineHandler& on_ascii_line,
                     const LineHandler& on_line);

// Opens what is to be read, once for each pass over it: a file through the
// platform, or bytes in memory (BytesReader); null when it cannot be opened.
using OpenReader = std::function<std::unique_ptr<FileReader>()>;

// Bytes held in memory as a file to read; they must outlive the reader.
class BytesReader : public FileReader {
 public:
  explicit BytesReader(std::string_view bytes) : rest_(bytes) {}
  std::ptrdiff_t Read(char* buffer, std::size_t size) override;

 private:
  std::string_view rest_;
};

// ReadTextFileLinesAhead in pieces of the sizes tuning gives, its reading
// thread started by tuning.start_thread. When that thread cannot be started,
// the calling thread reads the file itself, with the same lines and result.
bool ReadLinesAhead(Platform& platform, const OpenReader& open, const ReadTuning& tuning,
                    TextEncoding* encoding, FourNumberTest take_numbers,
                    const std::function<void(const FourNumbers& numbers)>& on_numbers,
                    const AsciiLineHandler& on_ascii_line, const LineHandler& on_line);

}  // namespace jwkeys

#endif  // JWKEYS_JWWGAIBU_LINE_RUNS_H_
