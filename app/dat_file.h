// The window-position file beside the executable: where the program's window
// stood last time, as two lines (left edge, top edge).
#ifndef JWKEYS_APP_DAT_FILE_H_
#define JWKEYS_APP_DAT_FILE_H_

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace jwkeys {

struct WindowPosition {
  std::int32_t left = 50;
  std::int32_t top = 50;
  bool operator==(const WindowPosition&) const = default;
};

// The folder part of a path: everything up to and including the last "\" or
// ":"; empty when it has neither.
std::u16string FolderOf(const std::u16string& path);

// The path with its extension replaced by ".dat". The extension starts at the
// last "." that no "\" or ":" follows; a path without one gets ".dat"
// appended: C:\tools\send.exe gives C:\tools\send.dat.
std::u16string DatFilePathFor(const std::u16string& executable_path);

// Reads the position from any text file (byte-order-mark detection, ANSI
// otherwise; CR LF, CR or LF line ends): line 0 is the left edge, line 1 the
// top edge, each read by StrToIntZero; further lines are ignored. A missing
// line, a missing file or one that cannot be read leaves that edge at 50.
WindowPosition ReadDatFile(Platform& platform, const std::u16string& path);

// Writes the position as UTF-8 with a byte-order mark, each edge in decimal
// followed by CR LF. On failure the file is deleted and the result is false.
bool WriteDatFile(Platform& platform, const std::u16string& path, const WindowPosition& position);

}  // namespace jwkeys

#endif  // JWKEYS_APP_DAT_FILE_H_
