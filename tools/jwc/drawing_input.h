// Reading the exchange file a command is given, with the checks the library
// leaves out: TJGdata treats a missing or unreadable file as empty, while a
// command names it and stops.
#ifndef JWKEYS_TOOLS_JWC_DRAWING_INPUT_H_
#define JWKEYS_TOOLS_JWC_DRAWING_INPUT_H_

#include <string>
#include <string_view>

#include "jwwgaibu/jwwgaibu.h"
#include "platform/platform.h"
#include "tools/jwc/output.h"

namespace jwkeys {

// The encoding a byte-order mark selects, as the reader applies it:
// "UTF-8 (BOM)", "UTF-16LE", "UTF-16BE", else "Shift_JIS (code page 932)".
std::string EncodingName(std::string_view bytes);
std::string EncodingName(TextEncoding encoding);

// Checks that path names an existing file, then jg.OpenTempFile(path); when
// the file is missing or cannot be read, writes CannotRead's line to io.Err. *encoding (optional)
// receives EncodingName of the file read. Returns kExitOk or kExitIo.
int LoadDrawing(Platform& platform, const std::u16string& path, Streams& io, TJGdata& jg,
                std::string* encoding = nullptr);

// Checks an output path before anything is written: it has a name and is
// not a folder. Writes CannotWrite's line to io.Err and returns kExitIo when
// it fails, else kExitOk.
int CheckOutput(Platform& platform, const std::u16string& path, Streams& io);

// Reports that writing path failed (CannotWrite, file_messages.h) and then,
// when not empty, what became of the file. Returns kExitIo.
int FailWrite(Platform& platform, const std::u16string& path, Streams& io,
              const Message& aftermath = {});

}  // namespace jwkeys

#endif  // JWKEYS_TOOLS_JWC_DRAWING_INPUT_H_
