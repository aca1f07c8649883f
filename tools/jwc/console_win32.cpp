#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "myfunc/myfunc.h"
#include "tools/jwc/console.h"

namespace jwkeys {

namespace {

void Write(DWORD which, FILE* file, std::string_view utf8) {
  // Binary mode: the text already carries the line ends it wants.
  static const bool kBinary = [] {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    return true;
  }();
  (void)kBinary;
  HANDLE handle = GetStdHandle(which);
  DWORD mode = 0;
  if (handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
    std::u16string wide = FromUtf8(utf8);
    const auto* data = reinterpret_cast<const wchar_t*>(wide.data());
    std::size_t left = wide.size();
    while (left > 0) {
      // The console API takes a DWORD count; write large texts in pieces.
      DWORD chunk = static_cast<DWORD>(left < 16384 ? left : 16384);
      DWORD written = 0;
      if (!WriteConsoleW(handle, data, chunk, &written, nullptr) || written == 0) return;
      data += written;
      left -= written;
    }
    return;
  }
  std::fwrite(utf8.data(), 1, utf8.size(), file);
}

}  // namespace

void ConsoleStreams::Out(std::string_view utf8) { Write(STD_OUTPUT_HANDLE, stdout, utf8); }

void ConsoleStreams::Err(std::string_view utf8) {
  std::fflush(stdout);
  Write(STD_ERROR_HANDLE, stderr, utf8);
}

}  // namespace jwkeys
