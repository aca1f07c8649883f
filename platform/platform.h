// The one seam between jwkeys and the operating system.
//
// Everything the portable code needs from the system (locale, code page,
// clock, files, windows, keyboard, clipboard, process) goes through this
// abstract class so that tests can fake it. Exactly one real implementation
// is compiled per build: platform_win32.cpp on Windows, platform_posix.cpp
// elsewhere. fake/recording_platform.h records what happened for tests and for
// dry runs.
//
// Callers are handed a Platform&; nothing in the core looks one up.
#ifndef JWKEYS_PLATFORM_PLATFORM_H_
#define JWKEYS_PLATFORM_PLATFORM_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace jwkeys {

// An error the platform cannot recover from, such as a clipboard that stays
// held by another program or a failing case mapping. what() is UTF-8 text
// that names what failed and why.
class PlatformError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A top-level window. 0 is no window.
using WindowId = std::uintptr_t;

// One synthetic key event: a virtual-key code pressed (down) or released.
struct KeyStroke {
  std::uint8_t code = 0;
  bool up = false;
  bool operator==(const KeyStroke&) const = default;
};

// A file open for reading from its start, a piece at a time. The thread
// that opened it may hand it to another thread, which then reads it alone.
class FileReader {
 public:
  virtual ~FileReader() = default;
  // Reads up to size bytes into buffer: the number read, 0 at the end of
  // the file, -1 when reading fails.
  virtual std::ptrdiff_t Read(char* buffer, std::size_t size) = 0;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // --- Locale -------------------------------------------------------------
  // The first character of the user's decimal symbol, or '.' when the
  // setting is empty or cannot be read.
  virtual char16_t DecimalSymbol() = 0;

  // Upper-cases s by the linguistic casing rules of the user's locale.
  // Characters without case stay as they are. Throws PlatformError when the
  // mapping fails or would change the length of the text.
  virtual std::u16string UpperCase(std::u16string_view s) = 0;

  // --- ANSI code page (932 on a Japanese system; always 932 on POSIX) -----
  // Decodes bytes of the ANSI code page. Every byte sequence that is not
  // valid in the code page becomes one U+FFFD; never fails. For 932 both
  // real sides read alike: a lead byte (0x81..0x9F, 0xE0..0xFC) with a trail
  // byte (0x40..0x7E, 0x80..0xFC) is one character, or one U+FFFD when the
  // pair has none; a lead byte without a trail is one U+FFFD and the next
  // byte is read afresh; 0x80, 0xA0 and 0xFD..0xFF are U+0080 and
  // U+F8F0..U+F8F3 as on Windows (details in posix/cp932.h).
  virtual std::u16string DecodeAnsi(std::string_view bytes) = 0;

  // Encodes text in the ANSI code page. A character the code page cannot
  // represent exactly becomes '?' (no best-fit substitutes; a surrogate pair
  // counts as one character, a lone surrogate is one '?').
  virtual std::string EncodeAnsi(std::u16string_view text) = 0;

  // --- User interface language -------------------------------------------
  // True when the user reads Japanese: on Windows the user's UI language is
  // Japanese; on POSIX the first set of LC_ALL, LC_MESSAGES and LANG starts
  // with "ja". False in this version, so fakes speak English unless told.
  virtual bool JapaneseUi();

  // --- Keyboard -----------------------------------------------------------
  // True while the Esc key is down at the moment of the call.
  virtual bool EscapeDown() = 0;

  // Sends the events in order as one piece of synthetic input (scan code 0,
  // no extended-key flag), so that no other input lands between them.
  // Returns how many of them the system took, from the first on: fewer than
  // events.size() when input is blocked (a locked session, a program the
  // system will not let us reach). Never throws.
  virtual std::size_t SendKeyEvents(const std::vector<KeyStroke>& events) = 0;
  // True while Shift, Ctrl, Alt or a Windows key is held down at the moment
  // of the call. False in this version.
  virtual bool ModifierKeysDown();

  // --- Clock --------------------------------------------------------------
  // Local wall-clock time in milliseconds since a fixed epoch (midnight is
  // not a discontinuity).
  virtual std::int64_t NowMillis() = 0;

  // Holds the calling thread for x seconds without serving messages. Real
  // platforms busy-wait (see BusyWaitSeconds, busy_wait.h) on a steady
  // millisecond clock rather than on NowMillis(), so that a daylight-saving
  // or time-sync jump of the wall clock neither stretches nor cuts the
  // wait; the fake records the wait and moves its clock on.
  virtual void WaitSeconds(double x) = 0;

  // --- Files (paths are UTF-16; on POSIX they are converted to UTF-8) -----
  // True when a file, not a folder, exists at path (links count by target).
  virtual bool FileExists(const std::u16string& path) = 0;

  // Deletes the file at path. False when it does not exist, access is denied,
  // it is in use or the path is malformed. Never throws.
  virtual bool RemoveFile(const std::u16string& path) = 0;

  // Reads the whole file into *bytes. False when it cannot be opened or read;
  // *bytes is then unspecified.
  virtual bool ReadWholeFile(const std::u16string& path, std::string* bytes) = 0;

  // Opens the file at path to be read in pieces, so that a large file need
  // not be in memory at once; null when it cannot be opened. This version
  // reads it whole through ReadWholeFile and hands that out in pieces; the
  // real sides read from the file as they go.
  virtual std::unique_ptr<FileReader> OpenForReading(const std::u16string& path);

  // --- Memory -----------------------------------------------------------
  // Tells the system that the block (newly allocated, bytes long) is about to
  // be filled. Where the system can back it with large pages, it does so,
  // which spares most of the page faults of the first touch; elsewhere, and
  // in this version, nothing happens. Contents are not changed.
  virtual void PrepareLargeBlock(void* block, std::size_t bytes);

  // Creates or replaces the file at path and writes bytes into it. False when
  // creating or writing fails; a partial file may then remain, and the caller
  // decides whether to delete it.
  virtual bool WriteWholeFile(const std::u16string& path, std::string_view bytes) = 0;

  // Moves the file at from to to, replacing a file that is there, in one
  // step where the system can: to then holds either its old or its new
  // content, never a mixture. False when it fails (to is a folder, from is
  // missing, access is denied); both files are then as they were.
  virtual bool RenameFile(const std::u16string& from, const std::u16string& to) = 0;

  // Why the last of ReadWholeFile, OpenForReading, WriteWholeFile and
  // RenameFile on this object that failed did so, in the system's words
  // (UTF-8; on Windows in the user's interface language), for a message to
  // the user. Empty when nothing failed yet or the platform cannot tell;
  // this version always answers empty.
  virtual std::string LastFileError() const;

  // --- Top-level windows --------------------------------------------------
  // Calls visit for each top-level window, front to back, until visit
  // returns false or the windows run out. An exception from visit stops the
  // enumeration and reaches the caller.
  virtual void EnumTopLevelWindows(const std::function<bool(WindowId)>& visit) = 0;
  // The owner of w, or 0 when it has none.
  virtual WindowId WindowOwner(WindowId w) = 0;
  virtual bool WindowVisible(WindowId w) = 0;
  // The title as a buffer of 255 characters sees it: at most 254 characters.
  virtual std::u16string WindowTitle(WindowId w) = 0;
  // True while w still exists.
  virtual bool WindowExists(WindowId w) = 0;
  // Shows w in its current state (SW_SHOW).
  virtual void ShowInCurrentState(WindowId w) = 0;
  virtual bool WindowMinimized(WindowId w) = 0;
  // Restores a minimised window.
  virtual void RestoreMinimized(WindowId w) = 0;
  // Asks for w to become the foreground window (the window that receives
  // keyboard input). False when the system refuses; true says only that the
  // request was taken: w's own thread activates it and gives it the keyboard
  // focus when it next reads its messages.
  virtual bool BringToFront(WindowId w) = 0;
  // The way round a refused BringToFront that the system's own rules allow:
  // asks again while sharing the input state of the thread that holds the
  // foreground. False when that fails or is refused too.
  virtual bool ForceToFront(WindowId w) = 0;
  // The foreground window, or 0 when no window holds the foreground (for a
  // moment, say, after a dialog closed). Never blocks on a busy window.
  virtual WindowId ForegroundWindow() = 0;
  // The process that created w, or 0 when it cannot be read (w is gone).
  virtual std::uint32_t WindowProcess(WindowId w) = 0;
  // True when w is the ghost window that the system puts up in place of a
  // program that stopped responding: it carries that program's title but
  // belongs to the system. False in this version.
  virtual bool WindowIsGhost(WindowId w);
  // True when the thread that created w has a window with the keyboard focus,
  // so that key events reach that thread's windows. Reads the state the
  // system keeps; never waits for the thread, busy or not.
  virtual bool ThreadHasFocus(WindowId w) = 0;

  // --- Clipboard ----------------------------------------------------------
  // One attempt: opens the clipboard, empties it and places text on it as
  // Unicode text, the only format placed. Throws PlatformError naming the
  // failure when the clipboard cannot be opened (another program holds it)
  // or the text cannot be placed; callers retry.
  virtual void SetClipboardText(const std::u16string& text) = 0;

  // --- Process ------------------------------------------------------------
  // The raw command line of the process, program path included.
  virtual std::u16string CommandLine() = 0;
  // Full path of the running executable.
  virtual std::u16string ExecutablePath() = 0;
  // The id of this process; 0 when unknown (in this version).
  virtual std::uint32_t CurrentProcess();
  // The process that started the process `process`, or 0 when that cannot
  // be told: the parent has ended, or its id now belongs to a later process
  // (ids are reused; a parent is never younger than its child), or the
  // system does not say. 0 in this version.
  virtual std::uint32_t ParentProcess(std::uint32_t process);
};

}  // namespace jwkeys

#endif  // JWKEYS_PLATFORM_PLATFORM_H_
