// Bytes to lines, the first step of reading: a file in runs of whole lines.
#include "jwwgaibu/line_runs.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace jwkeys {

namespace {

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

}  // namespace

std::ptrdiff_t BytesReader::Read(char* buffer, std::size_t size) {
  const std::size_t n = std::min(size, rest_.size());
  std::memcpy(buffer, rest_.data(), n);
  rest_.remove_prefix(n);
  return static_cast<std::ptrdiff_t>(n);
}

bool ReadRuns(FileReader& file, std::size_t piece_bytes, const RunHandler& on_run) {
  // The room for the file's bytes, and readable padding behind it.
  std::size_t room = piece_bytes > 0 ? piece_bytes : 1;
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

bool ReadFileInLineRuns(Platform& platform, const std::u16string& path,
                        const std::function<bool(std::string_view run)>& on_run) {
  const std::unique_ptr<FileReader> file = platform.OpenForReading(path);
  return file != nullptr && ReadRuns(*file, ReadTuning().piece_bytes, on_run);
}

}  // namespace jwkeys
