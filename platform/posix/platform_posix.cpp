// The POSIX side of the seam: a real locale, code page, clock and files, and
// no desktop (no windows, no keyboard; the clipboard is kept in memory).
#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>
#include <unicode/uchar.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "encoding/utf.h"
#include "platform/busy_wait.h"
#include "platform/posix/cp932.h"
#include "platform/system_platform.h"

namespace jwkeys {
namespace {

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// A path that names no file here: empty, with a NUL inside (the C string
// would cut it short and name another file), or with a lone surrogate (UTF-8
// would turn it into U+FFFD, again another name).
bool BadPath(const std::u16string& path) {
  if (path.empty()) return true;
  for (std::size_t i = 0; i < path.size(); ++i) {
    char16_t c = path[i];
    if (c == 0) return true;
    if (IsHigh(c) && i + 1 < path.size() && IsLow(path[i + 1])) {
      ++i;
    } else if (IsHigh(c) || IsLow(c)) {
      return true;
    }
  }
  return false;
}

// Milliseconds of a clock that only moves forward: busy waits measure
// elapsed time on it, so that a change of the wall clock (daylight saving,
// time synchronisation) neither stretches nor cuts them.
std::int64_t SteadyMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Reads straight into the string: sized from fstat for a regular file (one
// byte more, so that the end shows in the same pass), doubled whenever the
// file turns out longer.
bool ReadAll(int fd, std::string* bytes) {
  std::size_t room = 65536;
  struct stat st {};
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    room = static_cast<std::size_t>(st.st_size) + 1;
  }
  bytes->assign(room, '\0');
  std::size_t used = 0;
  for (;;) {
    if (used == bytes->size()) bytes->resize(bytes->size() * 2);
    ssize_t got = read(fd, bytes->data() + used, bytes->size() - used);
    if (got < 0) {
      if (errno == EINTR) continue;
      bytes->clear();
      return false;
    }
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
  }
  bytes->resize(used);
  return true;
}

// An open file descriptor, read as it goes and closed at the end.
class FdReader : public FileReader {
 public:
  explicit FdReader(int fd) : fd_(fd) {}
  ~FdReader() override { close(fd_); }
  FdReader(const FdReader&) = delete;
  FdReader& operator=(const FdReader&) = delete;

  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    for (;;) {
      const ssize_t got = read(fd_, buffer, size);
      if (got >= 0) return got;
      if (errno != EINTR) return -1;
    }
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t put = write(fd, bytes.data(), bytes.size());
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

// madvise over the whole pages the block lies on.
void AdvisePages(void* block, std::size_t bytes, int advice) {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t first = start & ~(page - 1);
  const std::uintptr_t last = (start + bytes + page - 1) & ~(page - 1);
  madvise(reinterpret_cast<void*>(first), last - first, advice);
}

class PosixPlatform : public Platform {
 public:
  char16_t DecimalSymbol() override {
    // The user's LC_NUMERIC, read without touching the process locale.
    locale_t loc = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (loc == static_cast<locale_t>(0)) return u'.';
    const char* radix = nl_langinfo_l(RADIXCHAR, loc);
    std::u16string text = FromUtf8(radix != nullptr ? radix : "");
    freelocale(loc);
    if (text.empty() || text[0] == 0xFFFD) return u'.';
    return text[0];
  }

  std::u16string UpperCase(std::u16string_view s) override {
    std::u16string out(s);
    const std::size_t n = out.size();
    for (std::size_t i = 0; i < n; ++i) {
      char16_t c = out[i];
      if (IsHigh(c) && i + 1 < n && IsLow(out[i + 1])) {
        UChar32 cp = 0x10000 + ((c - 0xD800) << 10) + (out[i + 1] - 0xDC00);
        UChar32 up = u_toupper(cp);
        if (up >= 0x10000 && up <= 0x10FFFF) {
          up -= 0x10000;
          out[i] = static_cast<char16_t>(0xD800 + (up >> 10));
          out[i + 1] = static_cast<char16_t>(0xDC00 + (up & 0x3FF));
        }
        ++i;
        continue;
      }
      if (IsHigh(c) || IsLow(c)) continue;  // a lone surrogate stays
      UChar32 up = u_toupper(c);
      if (up < 0x10000) out[i] = static_cast<char16_t>(up);  // else: the length would change
    }
    return out;
  }

  std::u16string DecodeAnsi(std::string_view bytes) override { return DecodeCp932(bytes); }
  std::string EncodeAnsi(std::u16string_view text) override { return EncodeCp932(text); }

  bool EscapeDown() override { return false; }
  // No desktop: nothing is pressed, so nothing is taken.
  std::size_t SendKeyEvents(const std::vector<KeyStroke>&) override { return 0; }

  std::int64_t NowMillis() override {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    tm local{};
    time_t secs = ts.tv_sec;
    long offset = localtime_r(&secs, &local) != nullptr ? local.tm_gmtoff : 0;
    return (static_cast<std::int64_t>(ts.tv_sec) + offset) * 1000 + ts.tv_nsec / 1000000;
  }

  void WaitSeconds(double x) override { BusyWaitSeconds(SteadyMillis, x); }

  bool FileExists(const std::u16string& path) override {
    struct stat st {};
    return !BadPath(path) && stat(ToUtf8(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
  }

  bool RemoveFile(const std::u16string& path) override {
    return !BadPath(path) && unlink(ToUtf8(path).c_str()) == 0;
  }

  bool ReadWholeFile(const std::u16string& path, std::string* bytes) override {
    if (BadPath(path)) return FileFailed(EINVAL);
    int fd = open(ToUtf8(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return FileFailed(errno);
    bool ok = ReadAll(fd, bytes) || FileFailed(errno);
    close(fd);
    return ok;
  }

  std::unique_ptr<FileReader> OpenForReading(const std::u16string& path) override {
    if (BadPath(path)) {
      FileFailed(EINVAL);
      return nullptr;
    }
    const int fd = open(ToUtf8(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      FileFailed(errno);
      return nullptr;
    }
    return std::make_unique<FdReader>(fd);
  }

  void PrepareLargeBlock(void* block, std::size_t bytes) override {
    // Transparent huge pages, for the pages the block lies on. Only whole
    // 2 MiB-aligned stretches get them; as the advice marks the block's
    // mapping, neighbouring blocks so marked join it, and the stretches
    // across their borders qualify too. Only advice: where huge pages are
    // off, or the call fails, pages stay small.
    if (bytes >= (std::size_t{64} << 10)) AdvisePages(block, bytes, MADV_HUGEPAGE);
  }

  bool WriteWholeFile(const std::u16string& path, std::string_view bytes) override {
    if (BadPath(path)) return FileFailed(EINVAL);
    int fd = open(ToUtf8(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return FileFailed(errno);
    bool ok = WriteAll(fd, bytes) || FileFailed(errno);
    if (close(fd) != 0 && ok) ok = FileFailed(errno);
    return ok;
  }

  bool RenameFile(const std::u16string& from, const std::u16string& to) override {
    if (BadPath(from) || BadPath(to)) return FileFailed(EINVAL);
    return std::rename(ToUtf8(from).c_str(), ToUtf8(to).c_str()) == 0 || FileFailed(errno);
  }

  std::string LastFileError() const override {
    return file_error_ == 0 ? std::string() : std::generic_category().message(file_error_);
  }

  void EnumTopLevelWindows(const std::function<bool(WindowId)>&) override {}
  WindowId WindowOwner(WindowId) override { return 0; }
  bool WindowVisible(WindowId) override { return false; }
  std::u16string WindowTitle(WindowId) override { return {}; }
  bool WindowExists(WindowId) override { return false; }
  void ShowInCurrentState(WindowId) override {}
  bool WindowMinimized(WindowId) override { return false; }
  void RestoreMinimized(WindowId) override {}
  bool BringToFront(WindowId) override { return false; }
  bool ForceToFront(WindowId) override { return false; }
  WindowId ForegroundWindow() override { return 0; }
  std::uint32_t WindowProcess(WindowId) override { return 0; }
  bool ThreadHasFocus(WindowId) override { return false; }

  void SetClipboardText(const std::u16string& text) override { clipboard_ = text; }

  std::u16string CommandLine() override {
    std::string raw;
    int fd = open("/proc/self/cmdline", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    bool ok = ReadAll(fd, &raw);
    close(fd);
    if (!ok) return {};
    // NUL-separated arguments, joined with blanks; an argument that holds a
    // separator (codes 1..32) or is empty is quoted.
    std::u16string line;
    std::size_t start = 0;
    while (start < raw.size()) {
      std::size_t end = raw.find('\0', start);
      if (end == std::string::npos) end = raw.size();
      std::u16string arg = FromUtf8(std::string_view(raw).substr(start, end - start));
      bool quote = arg.empty();
      for (char16_t c : arg) quote = quote || (c >= 1 && c <= 32);
      if (!line.empty()) line.push_back(u' ');
      if (quote) line.push_back(u'"');
      line += arg;
      if (quote) line.push_back(u'"');
      start = end + 1;
    }
    return line;
  }

  bool JapaneseUi() override {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      const char* value = getenv(name);
      if (value != nullptr && *value != '\0') return std::string_view(value).starts_with("ja");
    }
    return false;
  }

  std::u16string ExecutablePath() override {
    std::string buf(256, '\0');
    for (;;) {
      ssize_t got = readlink("/proc/self/exe", buf.data(), buf.size());
      if (got < 0) return {};
      if (static_cast<std::size_t>(got) < buf.size()) {
        buf.resize(static_cast<std::size_t>(got));
        return FromUtf8(buf);
      }
      buf.resize(buf.size() * 2);
    }
  }

 private:
  // Records why a file call failed, for LastFileError; always false.
  bool FileFailed(int error) {
    file_error_ = error;
    return false;
  }

  std::u16string clipboard_;
  int file_error_ = 0;
};

}  // namespace

std::unique_ptr<Platform> MakeSystemPlatform() { return std::make_unique<PosixPlatform>(); }

}  // namespace jwkeys
