/*
 * Supplies default answers for the optional platform services, so an implementation overrides only
 * those it supports. Opening a file loads it whole through the virtual ReadWholeFile, then serves
 * it from memory; a failed load gives a null reader.
 */
#include "platform/platform.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

namespace jwkeys {
namespace {

// The whole file, loaded already, handed out in pieces.
class LoadedFileReader : public FileReader {
 public:
  explicit LoadedFileReader(std::string bytes) : bytes_(std::move(bytes)) {}

  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    // at_ never passes the size, so the subtraction cannot wrap. Ten bytes read four at a time
    // give 4, 4, 2 and then 0.
    const std::size_t n = std::min(size, bytes_.size() - at_);
    if (n > 0) std::memcpy(buffer, bytes_.data() + at_, n);
    at_ += n;
    return static_cast<std::ptrdiff_t>(n);
  }

 private:
  std::string bytes_;
  std::size_t at_ = 0;
};

}  // namespace

std::string Platform::LastFileError() const { return {}; }

std::unique_ptr<FileReader> Platform::OpenForReading(const std::u16string& path) {
  std::string bytes;
  if (!ReadWholeFile(path, &bytes)) return nullptr;
  return std::make_unique<LoadedFileReader>(std::move(bytes));
}

bool Platform::JapaneseUi() { return false; }

bool Platform::ModifierKeysDown() { return false; }

bool Platform::WindowIsGhost(WindowId) { return false; }

std::uint32_t Platform::CurrentProcess() { return 0; }

std::uint32_t Platform::ParentProcess(std::uint32_t) { return 0; }

void Platform::PrepareLargeBlock(void*, std::size_t) {}

}  // namespace jwkeys
