// The Win32 side of the seam: the user's locale, the ANSI code page, the
// clock, files and this process. The desktop lives in desktop_win32.cpp,
// the parent process in process_win32.cpp.
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "encoding/utf.h"
#include "platform/busy_wait.h"
#include "platform/system_platform.h"
#include "platform/win32/win32.h"

namespace jwkeys {
namespace win32 {

std::string ErrorMessage(const char* what, DWORD code) {
  return std::string(what) + ": " + SystemMessage(code);
}

std::string SystemMessage(DWORD code) {
  wchar_t buf[512];
  DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                           code, 0, buf, 512, nullptr);
  while (n > 0 && (buf[n - 1] == L'\r' || buf[n - 1] == L'\n' || buf[n - 1] == L' ' ||
                   buf[n - 1] == L'.' || buf[n - 1] == L'\u3002')) {
    --n;
  }
  std::string text;
  if (n > 0) {
    text += ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(buf), n));
    text += " ";
  }
  text += "(error " + std::to_string(code) + ")";
  return text;
}

void ThrowError(const char* what, DWORD code) { throw PlatformError(ErrorMessage(what, code)); }

}  // namespace win32

namespace {

using win32::Wide;

constexpr char16_t kReplacement = 0xFFFD;
// Upper-casing and encoding go in pieces of this many units, so that any
// length fits the int of the Win32 calls.
constexpr std::size_t kPiece = 1 << 20;

// An empty path, or one with a NUL inside, which the wide C string would cut
// short and so name another file.
bool BadPath(const std::u16string& path) {
  return path.empty() || path.find(u'\0') != std::u16string::npos;
}

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

std::int64_t SteadyMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Decodes one character of the ANSI code page (1 or 2 bytes); false when
// the code page has no character for it.
bool DecodeOne(UINT cp, const char* bytes, int len, std::u16string* out) {
  wchar_t w[4];
  int n = MultiByteToWideChar(cp, MB_ERR_INVALID_CHARS, bytes, len, w, 4);
  if (n <= 0) return false;
  out->append(reinterpret_cast<const char16_t*>(w), static_cast<std::size_t>(n));
  return true;
}

// The character-by-character reading behind DecodeAnsi, used only when the
// whole text does not decode cleanly. It follows the rule of
// platform/posix/cp932.h: a lead byte with a trail byte is one character or
// one U+FFFD; a lead byte without one is one U+FFFD and the next byte is
// read afresh; any other byte is one character or one U+FFFD.
std::u16string DecodeCarefully(UINT cp, std::string_view bytes) {
  const bool cp932 = cp == 932;
  std::u16string out;
  out.reserve(bytes.size());
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  while (i < n) {
    unsigned char b = p[i];
    if (b < 0x80) {  // every ANSI code page is ASCII below 0x80
      out.push_back(b);
      ++i;
      continue;
    }
    if (IsDBCSLeadByteEx(cp, b)) {
      unsigned char t = i + 1 < n ? p[i + 1] : 0;
      bool trail = cp932 ? (t >= 0x40 && t <= 0x7E) || (t >= 0x80 && t <= 0xFC)
                         : (t >= 0x40 && t <= 0x7E) || (t >= 0x80 && t <= 0xFE);
      if (i + 1 < n && trail) {
        if (!DecodeOne(cp, bytes.data() + i, 2, &out)) out.push_back(kReplacement);
        i += 2;
      } else {
        out.push_back(kReplacement);
        ++i;
      }
      continue;
    }
    // Windows maps these five bytes of 932, but not every version accepts
    // them under MB_ERR_INVALID_CHARS; both sides read them alike.
    if (cp932 && (b == 0x80 || b == 0xA0 || b >= 0xFD)) {
      out.push_back(b == 0x80   ? 0x0080
                    : b == 0xA0 ? 0xF8F0
                                : static_cast<char16_t>(0xF8F1 + (b - 0xFD)));
      ++i;
      continue;
    }
    if (!DecodeOne(cp, bytes.data() + i, 1, &out)) out.push_back(kReplacement);
    ++i;
  }
  return out;
}

// An open file handle, read as it goes and closed at the end.
class HandleReader : public FileReader {
 public:
  explicit HandleReader(HANDLE h) : h_(h) {}
  ~HandleReader() override { CloseHandle(h_); }
  HandleReader(const HandleReader&) = delete;
  HandleReader& operator=(const HandleReader&) = delete;

  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    // ReadFile takes at most a DWORD of bytes at once.
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    DWORD got = 0;
    if (!ReadFile(h_, buffer, want, &got, nullptr)) return -1;
    return static_cast<std::ptrdiff_t>(got);
  }

 private:
  HANDLE h_;
};

}  // namespace

namespace win32 {

char16_t Win32Platform::DecimalSymbol() {
  wchar_t buf[16];
  int n = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, buf, 16);
  if (n < 2) return u'.';  // failed, or the empty setting
  return static_cast<char16_t>(buf[0]);
}

std::u16string Win32Platform::UpperCase(std::u16string_view s) {
  std::u16string out(s.size(), u'\0');
  std::size_t done = 0;
  while (done < s.size()) {
    std::size_t len = std::min(kPiece, s.size() - done);
    // Keep a surrogate pair in one piece.
    if (done + len < s.size() && IsHigh(s[done + len - 1]) && IsLow(s[done + len])) --len;
    int n = LCMapStringEx(LOCALE_NAME_USER_DEFAULT, LCMAP_UPPERCASE | LCMAP_LINGUISTIC_CASING,
                          Wide(s.data() + done), static_cast<int>(len), Wide(out.data() + done),
                          static_cast<int>(len), nullptr, nullptr, 0);
    if (n == 0) win32::ThrowError("upper-casing text (LCMapStringEx)", GetLastError());
    if (static_cast<std::size_t>(n) != len) {
      throw PlatformError("upper-casing text (LCMapStringEx): the length would change");
    }
    done += len;
  }
  return out;
}

std::u16string Win32Platform::DecodeAnsi(std::string_view bytes) {
  if (bytes.empty()) return {};
  const UINT cp = GetACP();
  if (cp == CP_UTF8) return FromUtf8(bytes);
  if (bytes.size() <= INT_MAX) {
    const int len = static_cast<int>(bytes.size());
    int n = MultiByteToWideChar(cp, MB_ERR_INVALID_CHARS, bytes.data(), len, nullptr, 0);
    if (n > 0) {
      std::u16string out(static_cast<std::size_t>(n), u'\0');
      if (MultiByteToWideChar(cp, MB_ERR_INVALID_CHARS, bytes.data(), len, Wide(out.data()), n) ==
          n) {
        return out;
      }
    }
  }
  return DecodeCarefully(cp, bytes);
}

std::string Win32Platform::EncodeAnsi(std::u16string_view text) {
  const UINT cp = GetACP();
  if (cp == CP_UTF8) return ToUtf8(text);
  // A surrogate pair is one character that no ANSI code page has: one '?'.
  std::u16string clean;
  clean.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (IsHigh(c) && i + 1 < text.size() && IsLow(text[i + 1])) ++i;
    clean.push_back(IsHigh(c) || IsLow(c) ? u'?' : c);
  }
  std::string out;
  std::size_t done = 0;
  while (done < clean.size()) {
    std::size_t len = std::min(kPiece, clean.size() - done);
    const wchar_t* piece = Wide(clean.data() + done);
    int n = WideCharToMultiByte(cp, WC_NO_BEST_FIT_CHARS, piece, static_cast<int>(len), nullptr, 0,
                                "?", nullptr);
    std::size_t at = out.size();
    if (n > 0) {
      out.resize(at + static_cast<std::size_t>(n));
      n = WideCharToMultiByte(cp, WC_NO_BEST_FIT_CHARS, piece, static_cast<int>(len),
                              out.data() + at, n, "?", nullptr);
    }
    if (n <= 0) {  // cannot happen for an ANSI code page; keep ASCII, '?' for the rest
      out.resize(at);
      for (std::size_t k = 0; k < len; ++k) {
        char16_t c = clean[done + k];
        out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
      }
    }
    done += len;
  }
  return out;
}

std::int64_t Win32Platform::NowMillis() {
  FILETIME utc;
  GetSystemTimeAsFileTime(&utc);
  FILETIME local;
  if (!FileTimeToLocalFileTime(&utc, &local)) local = utc;
  ULARGE_INTEGER t;
  t.LowPart = local.dwLowDateTime;
  t.HighPart = local.dwHighDateTime;
  return static_cast<std::int64_t>(t.QuadPart / 10000);  // 100 ns units since 1601
}

// Elapsed time on a steady clock, so that a change of the wall clock
// neither stretches nor cuts a wait.
void Win32Platform::WaitSeconds(double x) { BusyWaitSeconds(SteadyMillis, x); }

bool Win32Platform::FileExists(const std::u16string& path) {
  if (BadPath(path)) return false;
  DWORD attributes = GetFileAttributesW(Wide(path));
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    // A link: what counts is its target.
    HANDLE h = CreateFileW(Wide(path), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info;
    BOOL ok = GetFileInformationByHandle(h, &info);
    CloseHandle(h);
    if (!ok) return false;
    attributes = info.dwFileAttributes;
  }
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool Win32Platform::RemoveFile(const std::u16string& path) {
  return !BadPath(path) && DeleteFileW(Wide(path)) != FALSE;
}

bool Win32Platform::ReadWholeFile(const std::u16string& path, std::string* bytes) {
  if (BadPath(path)) return FileFailed(ERROR_INVALID_NAME);
  HANDLE h = CreateFileW(Wide(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return FileFailed(GetLastError());
  bytes->clear();
  LARGE_INTEGER size;
  if (GetFileSizeEx(h, &size) && size.QuadPart > 0) {
    bytes->reserve(static_cast<std::size_t>(size.QuadPart));
  }
  bool ok = true;
  char buf[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(h, buf, sizeof buf, &got, nullptr)) {
      ok = FileFailed(GetLastError());
      break;
    }
    if (got == 0) break;
    bytes->append(buf, got);
  }
  CloseHandle(h);
  return ok;
}

bool Win32Platform::RenameFile(const std::u16string& from, const std::u16string& to) {
  if (BadPath(from) || BadPath(to)) return FileFailed(ERROR_INVALID_NAME);
  return MoveFileExW(Wide(from), Wide(to), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) !=
             FALSE ||
         FileFailed(GetLastError());
}

std::unique_ptr<FileReader> Win32Platform::OpenForReading(const std::u16string& path) {
  if (BadPath(path)) {
    FileFailed(ERROR_INVALID_NAME);
    return nullptr;
  }
  HANDLE h = CreateFileW(Wide(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    FileFailed(GetLastError());
    return nullptr;
  }
  return std::make_unique<HandleReader>(h);
}

bool Win32Platform::WriteWholeFile(const std::u16string& path, std::string_view bytes) {
  if (BadPath(path)) return FileFailed(ERROR_INVALID_NAME);
  HANDLE h = CreateFileW(Wide(path), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return FileFailed(GetLastError());
  bool ok = true;
  while (ok && !bytes.empty()) {
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 30));
    DWORD put = 0;
    ok = WriteFile(h, bytes.data(), chunk, &put, nullptr) && put > 0;
    if (!ok) FileFailed(GetLastError());
    bytes.remove_prefix(put);
  }
  if (!CloseHandle(h)) ok = FileFailed(GetLastError());
  return ok;
}

std::string Win32Platform::LastFileError() const {
  return file_error_ == ERROR_SUCCESS ? std::string() : SystemMessage(file_error_);
}

bool Win32Platform::FileFailed(DWORD code) {
  file_error_ = code;
  return false;
}

std::u16string Win32Platform::CommandLine() {
  const wchar_t* line = GetCommandLineW();
  return line != nullptr ? std::u16string(reinterpret_cast<const char16_t*>(line)) : u"";
}

std::uint32_t Win32Platform::CurrentProcess() { return GetCurrentProcessId(); }

bool Win32Platform::JapaneseUi() {
  return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE;
}

std::u16string Win32Platform::ExecutablePath() {
  std::u16string buf(MAX_PATH, u'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, Wide(buf.data()), static_cast<DWORD>(buf.size()));
    if (n == 0) return {};
    if (n < buf.size()) {
      buf.resize(n);
      return buf;
    }
    if (buf.size() >= 1 << 16) return {};  // longer than any path Windows takes
    buf.resize(buf.size() * 2);
  }
}

}  // namespace win32

std::unique_ptr<Platform> MakeSystemPlatform() { return std::make_unique<win32::Win32Platform>(); }

}  // namespace jwkeys
