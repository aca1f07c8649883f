// Whole text files as the exchange file and the window-position file use
// them: read with byte-order-mark detection and split into lines; written
// with CR LF line ends, and deleted again when writing fails.
#ifndef JWKEYS_JWWGAIBU_TEXT_FILE_H_
#define JWKEYS_JWWGAIBU_TEXT_FILE_H_

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "encoding/encoding.h"  // TextEncoding, DetectEncoding
#include "platform/platform.h"

namespace jwkeys {

// Reads the file at path: a UTF-8 or UTF-16 (either order) byte-order mark
// selects that encoding, anything else is the ANSI code page. Bytes that are
// not valid in the encoding become U+FFFD: in UTF-8 one per maximal invalid
// subpart (as FromUtf8), in UTF-16 one for an odd trailing byte (unpaired
// surrogates pass through as they are), in the ANSI code page one per invalid
// sequence (as Platform::DecodeAnsi; a line break byte always ends a line).
// The text is split at CR LF, lone CR and lone LF; a break at the very end
// makes no empty last line, and a NUL ends the text. on_line sees each line
// in order; the view is valid only during the call. *encoding (when not
// null) receives the encoding found. False when the file cannot be opened,
// with no line seen, or cannot be read to its end.
//
// The file is read in pieces of whole lines (256 KiB, or the longest line
// when that is longer) and decoded line by line, so that neither the file
// nor its text has to be in memory as a whole; a UTF-16 file is the
// exception, gathered and decoded whole.
bool ReadTextFileLines(Platform& platform, const std::u16string& path, TextEncoding* encoding,
                       const std::function<void(std::u16string_view line)>& on_line);

// Bytes that may be read behind a line handed over as bytes.
inline constexpr std::size_t kLinePadding = 32;

// The same, except that in UTF-8 and the ANSI code page a line of ASCII
// bytes only goes to on_ascii_line undecoded: its bytes are its UTF-16 units.
// The kLinePadding bytes behind such a line can be read (what they hold is
// unspecified), so that a reader may look at several bytes at once.
bool ReadTextFileLines(Platform& platform, const std::u16string& path, TextEncoding* encoding,
                       const std::function<void(std::string_view line)>& on_ascii_line,
                       const std::function<void(std::u16string_view line)>& on_line);

// Four numbers taken from a line, and the test that takes them: true when
// the line (ASCII, with kLinePadding readable bytes behind it) is one such
// line. It must be safe to call from another thread.
using FourNumbers = std::array<double, 4>;
using FourNumberTest = bool (*)(std::string_view line, FourNumbers& numbers);

// The same as ReadTextFileLines with on_ascii_line, except that the file is
// read, split and given to take_numbers on a second thread, ahead of the
// handlers: an ASCII line that take_numbers takes goes to on_numbers instead
// of on_ascii_line. The handlers and the decoding of other lines stay on the
// calling thread, in the file's order; an exception from a handler stops
// the reading and passes on. When the second thread cannot be started, the
// calling thread reads the file itself, with the same result. Meant for
// large files: the second thread and its pieces (under 1 MiB in flight)
// only pay off there.
bool ReadTextFileLinesAhead(Platform& platform, const std::u16string& path, TextEncoding* encoding,
                            FourNumberTest take_numbers,
                            const std::function<void(const FourNumbers& numbers)>& on_numbers,
                            const std::function<void(std::string_view line)>& on_ascii_line,
                            const std::function<void(std::u16string_view line)>& on_line);

// Reads the file at path in pieces and hands them to on_run as runs of whole
// lines, bytes as they are (a byte-order mark included): each run ends right
// after a line break (CR LF kept together), or at the end of the file, and
// is followed by kLinePadding readable bytes. Stops
// early, with true, when on_run returns false. False when the file cannot be
// opened or read to its end.
bool ReadFileInLineRuns(Platform& platform, const std::u16string& path,
                        const std::function<bool(std::string_view run)>& on_run);

// Creates or replaces the file at path with the bytes encode gives (a view
// into its argument, or of any text that outlives the call). On any failure,
// an exception from encode included, the file is deleted (when it exists)
// and the result is false.
bool WriteFileOrDelete(Platform& platform, const std::u16string& path,
                       const std::function<std::string_view(std::string& storage)>& encode);

// The bytes WriteTextFileLines writes: the UTF-8 byte-order mark, then each
// line in UTF-8 (as ToUtf8) followed by CR LF.
std::string Utf8FileBytes(std::span<const std::u16string> lines);

// Creates or replaces the file at path with the lines in UTF-8 (as ToUtf8)
// after a byte-order mark, each followed by CR LF, through WriteFileOrDelete:
// the whole file is encoded first and written in one piece; on any failure
// the file is deleted (when it exists) and the result is false.
bool WriteTextFileLines(Platform& platform, const std::u16string& path,
                        std::span<const std::u16string> lines);

// The same in encoding: kAnsi writes the platform's code page (Shift_JIS)
// without a mark, unless a line cannot be written so; then, as for the
// other encodings, UTF-8 after a byte-order mark.
bool WriteTextFileLines(Platform& platform, const std::u16string& path,
                        std::span<const std::u16string> lines, TextEncoding encoding);

}  // namespace jwkeys

#endif  // JWKEYS_JWWGAIBU_TEXT_FILE_H_
