#include "tools/jwc/drawing_input.h"

namespace jwkeys {

std::string EncodingName(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return "UTF-8 (BOM)";
  if (bytes.substr(0, 2) == "\xFF\xFE") return "UTF-16LE";
  if (bytes.substr(0, 2) == "\xFE\xFF") return "UTF-16BE";
  return "Shift_JIS (code page 932)";
}

bool ReadInput(Platform& platform, const std::u16string& path, Streams& io, std::string* bytes) {
  if (path.empty()) {
    Fail(io, kExitIo, "cannot read an input file with an empty name");
    return false;
  }
  if (!platform.FileExists(path)) {
    Fail(io, kExitIo, "cannot read " + Quoted(path) + ": no such file");
    return false;
  }
  if (!platform.ReadWholeFile(path, bytes)) {
    Fail(io, kExitIo, "cannot read " + Quoted(path) + ": the file cannot be opened or read");
    return false;
  }
  return true;
}

int LoadDrawing(Platform& platform, const std::u16string& path, Streams& io, TJGdata& jg,
                std::string* encoding) {
  std::string bytes;
  if (!ReadInput(platform, path, io, &bytes)) return kExitIo;
  if (encoding != nullptr) *encoding = EncodingName(bytes);
  jg.OpenTempFile(path);
  return kExitOk;
}

}  // namespace jwkeys
