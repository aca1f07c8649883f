// Whole text files as the exchange file and the window-position file use
// them: read with byte-order-mark detection and split into lines; written
// with CR LF line ends, and deleted again when writing fails.
#ifndef JWKEYS_JWWGAIBU_TEXT_FILE_H_
#define JWKEYS_JWWGAIBU_TEXT_FILE_H_

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace jwkeys {

enum class TextEncoding { kAnsi, kUtf8Bom, kUtf16LE, kUtf16BE };

// The encoding the byte-order mark at the start of bytes selects; without
// one, the ANSI code page.
TextEncoding DetectEncoding(std::string_view bytes);

// Reads the file at path: a UTF-8 or UTF-16 (either order) byte-order mark
// selects that encoding, anything else is the ANSI code page. Bytes that are
// not valid in the encoding become U+FFFD: in UTF-8 one per maximal invalid
// subpart (as FromUtf8), in UTF-16 one for an odd trailing byte (unpaired
// surrogates pass through as they are), in the ANSI code page one per invalid
// sequence (as Platform::DecodeAnsi; a line break byte always ends a line).
// The text is split at CR LF, lone CR and lone LF; a break at the very end
// makes no empty last line, and a NUL ends the text. on_line sees each line
// in order; the view is valid only during the call. *encoding (when not
// null) receives the encoding found. False, with no line seen, when the file
// cannot be read.
//
// The text is decoded in pieces of whole lines into a reused buffer, so the
// cost is the file's bytes plus one piece (about 64 Ki units, or the longest
// line when that is longer).
bool ReadTextFileLines(Platform& platform, const std::u16string& path, TextEncoding* encoding,
                       const std::function<void(std::u16string_view line)>& on_line);

// The same for a file already loaded: bytes are the whole file, mark
// included. Never fails.
void DecodeTextLines(Platform& platform, std::string_view bytes, TextEncoding* encoding,
                     const std::function<void(std::u16string_view line)>& on_line);

// Creates or replaces the file at path with the bytes encode gives (a view
// into its argument, or of any text that outlives the call). On any failure,
// an exception from encode included, the file is deleted (when it exists)
// and the result is false.
bool WriteFileOrDelete(Platform& platform, const std::u16string& path,
                       const std::function<std::string_view(std::string& storage)>& encode);

// Creates or replaces the file at path with the lines, each followed by
// CR LF: UTF-8 with a byte-order mark when utf8_bom (an unpaired surrogate
// becomes U+FFFD), else the ANSI code page (Platform::EncodeAnsi). The whole
// file is encoded first and written in one piece. On any failure the file is
// deleted (when it exists) and the result is false.
bool WriteTextFileLines(Platform& platform, const std::u16string& path,
                        std::span<const std::u16string> lines, bool utf8_bom);

}  // namespace jwkeys

#endif  // JWKEYS_JWWGAIBU_TEXT_FILE_H_
