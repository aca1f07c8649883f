#include "tools/jwc/drawing_input.h"

#include "jwwgaibu/text_file.h"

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

namespace {

// The checks made before a file is read: it has a name and it exists.
bool CheckInput(Platform& platform, const std::u16string& path, Streams& io) {
  if (path.empty()) {
    Fail(io, kExitIo, "cannot read an input file with an empty name");
    return false;
  }
  if (!platform.FileExists(path)) {
    Fail(io, kExitIo, "cannot read " + Quoted(path) + ": no such file");
    return false;
  }
  return true;
}

void FailUnreadable(const std::u16string& path, Streams& io) {
  Fail(io, kExitIo, "cannot read " + Quoted(path) + ": the file cannot be opened or read");
}

}  // namespace

int LoadDrawing(Platform& platform, const std::u16string& path, Streams& io, TJGdata& jg,
                std::string* encoding) {
  if (!CheckInput(platform, path, io)) return kExitIo;
  if (!jg.OpenTempFile(path)) {
    FailUnreadable(path, io);
    return kExitIo;
  }
  if (encoding != nullptr) *encoding = EncodingName(jg.FileEncoding);
  return kExitOk;
}

}  // namespace jwkeys
