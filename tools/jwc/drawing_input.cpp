#include "tools/jwc/drawing_input.h"

#include <filesystem>
#include <system_error>

#include "jwwgaibu/text_file.h"
#include "tools/jwc/file_messages.h"

namespace jwkeys {

std::string EncodingName(std::string_view bytes) { return EncodingName(DetectEncoding(bytes)); }

std::string EncodingName(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::kUtf8Bom:
      return "UTF-8 (BOM)";
    case TextEncoding::kUtf16LE:
      return "UTF-16LE";
    case TextEncoding::kUtf16BE:
      return "UTF-16BE";
    case TextEncoding::kAnsi:
      break;
  }
  return "Shift_JIS (code page 932)";
}

int CheckOutput(Platform& platform, const std::u16string& path, Streams& io) {
  std::error_code ec;
  if (path.empty() || std::filesystem::is_directory(std::filesystem::path(path), ec)) {
    return Fail(io, kExitIo, CannotWrite(platform, path));
  }
  return kExitOk;
}

int FailWrite(Platform& platform, const std::u16string& path, Streams& io,
              const Message& aftermath) {
  Message m = CannotWrite(platform, path);
  if (!aftermath.empty()) {
    m.en += "; " + aftermath.en;
    m.ja += "。" + aftermath.ja;
  }
  return Fail(io, kExitIo, m);
}

int LoadDrawing(Platform& platform, const std::u16string& path, Streams& io, TJGdata& jg,
                std::string* encoding) {
  if (path.empty() || !platform.FileExists(path) || !jg.OpenTempFile(path)) {
    return Fail(io, kExitIo, CannotRead(platform, path));
  }
  if (encoding != nullptr) *encoding = EncodingName(jg.FileEncoding);
  return kExitOk;
}

}  // namespace jwkeys
