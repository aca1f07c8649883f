// Whole text files as the exchange file and the window-position file use
// them: read with byte-order-mark detection and split into lines; written
// with CR LF line ends, and deleted again when writing fails.
#ifndef JWKEYS_JWWGAIBU_TEXT_FILE_H_
#define JWKEYS_JWWGAIBU_TEXT_FILE_H_

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace jwkeys {

enum class TextEncoding { kAnsi, kUtf8Bom, kUtf16LE, kUtf16BE };

// Reads the file at path: a UTF-8 or UTF-16 (either order) byte-order mark
// selects that encoding, anything else is the ANSI code page. Bytes that are
// not valid in the encoding become U+FFFD. The text is split at CR LF, lone
// CR and lone LF; a break at the very end makes no empty last line, and a NUL
// ends the text. on_line sees each line in order. False, with no line seen,
// when the file cannot be read.
bool ReadTextFileLines(Platform& platform, const std::u16string& path, TextEncoding* encoding,
                       const std::function<void(std::u16string_view line)>& on_line);

// Creates or replaces the file at path with the lines, each followed by
// CR LF: UTF-8 with a byte-order mark when utf8_bom, else the ANSI code page.
// On any failure the file is deleted (when it exists) and the result is
// false.
bool WriteTextFileLines(Platform& platform, const std::u16string& path,
                        const std::vector<std::u16string>& lines, bool utf8_bom);

}  // namespace jwkeys

#endif  // JWKEYS_JWWGAIBU_TEXT_FILE_H_
