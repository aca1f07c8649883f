/*
 * Serves one reserved name from memory and passes other names on to inner_. Reads of that name
 * come from the view given to SetInput, and writes land in output_. The two are separate, so
 * written bytes are not read back.
 */
#include "capi/memory_platform.h"

#include <algorithm>

namespace jwkeys {
namespace {

// Hands out a view in pieces; the view outlives the reader.
class ViewReader : public FileReader {
 public:
  explicit ViewReader(std::string_view bytes) : rest_(bytes) {}
  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    // At the end n is 0: ten bytes read with size 4 give 4, 4, 2, then 0.
    const std::size_t n = std::min(size, rest_.size());
    std::copy_n(rest_.data(), n, buffer);
    rest_.remove_prefix(n);
    return static_cast<std::ptrdiff_t>(n);
  }

 private:
  std::string_view rest_;
};

}  // namespace

const std::u16string& MemoryPlatform::MemoryPath() {
  // The length is explicit because a constructor given just the pointer would stop at the leading
  // NUL and yield an empty name.
  static const std::u16string path(u"\0memory", 7);
  return path;
}

bool MemoryPlatform::FileExists(const std::u16string& path) {
  return path == MemoryPath() ? has_input_ : inner_.FileExists(path);
}

bool MemoryPlatform::RemoveFile(const std::u16string& path) {
  if (path != MemoryPath()) return inner_.RemoveFile(path);
  // Drops what was written; the input, and so FileExists, stays as it was.
  output_.clear();
  return true;
}

bool MemoryPlatform::ReadWholeFile(const std::u16string& path, std::string* bytes) {
  if (path != MemoryPath()) return inner_.ReadWholeFile(path, bytes);
  if (!has_input_) return false;
  bytes->assign(input_);
  return true;
}

std::unique_ptr<FileReader> MemoryPlatform::OpenForReading(const std::u16string& path) {
  if (path != MemoryPath()) return inner_.OpenForReading(path);
  if (!has_input_) return nullptr;
  return std::make_unique<ViewReader>(input_);
}

bool MemoryPlatform::WriteWholeFile(const std::u16string& path, std::string_view bytes) {
  if (path != MemoryPath()) return inner_.WriteWholeFile(path, bytes);
  output_.assign(bytes);
  return true;
}

bool MemoryPlatform::RenameFile(const std::u16string& from, const std::u16string& to) {
  if (from == MemoryPath() || to == MemoryPath()) return false;
  return inner_.RenameFile(from, to);
}

}  // namespace jwkeys
