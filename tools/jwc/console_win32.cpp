#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "encoding/encoding.h"
#include "myfunc/myfunc.h"
#include "tools/jwc/console.h"

namespace jwkeys {

namespace {

// Where a standard stream goes, found out at its first write.
enum class Sink { kConsole, kFile, kOther };

struct Stream {
  DWORD which;
  FILE* file;
  bool known = false;
  Sink sink = Sink::kOther;
};

Stream g_out{STD_OUTPUT_HANDLE, stdout};
Stream g_err{STD_ERROR_HANDLE, stderr};

bool Usable(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

// A console takes UTF-16. A file on disk is for Notepad, which reads UTF-8
// without a guess only after a byte-order mark and, before Windows 10 1809,
// breaks lines only at CR LF. Anything else (a pipe) gets the bytes as they
// are, so that "jwc dump | jq" reads plain UTF-8.
Sink FindSink(HANDLE handle) {
  DWORD mode = 0;
  if (!Usable(handle)) return Sink::kOther;
  if (GetConsoleMode(handle, &mode)) return Sink::kConsole;
  if (GetFileType(handle) == FILE_TYPE_DISK) return Sink::kFile;
  return Sink::kOther;
}

// The byte-order mark goes only at the start of an empty file: not into one
// that ">>" appends to, nor a second time when standard error shares the
// file ("2>&1"; standard output is flushed before standard error writes).
bool EmptyFile(HANDLE handle) {
  LARGE_INTEGER size{};
  return GetFileSizeEx(handle, &size) && size.QuadPart == 0;
}

void ToConsole(HANDLE handle, std::string_view utf8) {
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
}

void Write(Stream& stream, std::string_view utf8) {
  // Binary mode: the text already carries the line ends it wants.
  static const bool kBinary = [] {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    return true;
  }();
  (void)kBinary;
  HANDLE handle = GetStdHandle(stream.which);
  if (!stream.known) {
    stream.known = true;
    stream.sink = FindSink(handle);
    if (stream.sink == Sink::kFile && EmptyFile(handle)) {
      std::fwrite(kUtf8Mark.data(), 1, kUtf8Mark.size(), stream.file);
    }
  }
  switch (stream.sink) {
    case Sink::kConsole:
      ToConsole(handle, utf8);
      return;
    case Sink::kFile: {
      std::string crlf;
      crlf.reserve(utf8.size() + utf8.size() / 16);
      for (char c : utf8) {
        if (c == '\n') crlf.push_back('\r');
        crlf.push_back(c);
      }
      std::fwrite(crlf.data(), 1, crlf.size(), stream.file);
      return;
    }
    case Sink::kOther:
      std::fwrite(utf8.data(), 1, utf8.size(), stream.file);
      return;
  }
}

}  // namespace

bool OwnConsoleWindow() {
  // The processes attached to this console: this one alone when Windows made
  // the console for it; a command prompt adds itself. 0 means failure.
  DWORD ids[2];
  return GetConsoleProcessList(ids, 2) == 1;
}

void WaitForKey() {
  HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  if (!Usable(in) || !GetConsoleMode(in, &mode)) return;
  if (!FlushConsoleInputBuffer(in)) return;
  for (;;) {
    INPUT_RECORD record;
    DWORD got = 0;
    if (!ReadConsoleInputW(in, &record, 1, &got) || got == 0) return;
    if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) return;
  }
}

void StartTuned(char**) {}

void ConsoleStreams::Out(std::string_view utf8) { Write(g_out, utf8); }

void ConsoleStreams::Err(std::string_view utf8) {
  std::fflush(stdout);
  Write(g_err, utf8);
}

}  // namespace jwkeys
