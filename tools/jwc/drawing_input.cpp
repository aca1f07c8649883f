#include "tools/jwc/drawing_input.h"

#include <filesystem>
#include <system_error>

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

bool IsFolder(const std::u16string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(std::filesystem::path(path), ec) && !ec;
}

int FailFolder(const std::u16string& path, Streams& io, const char* en_verb, const char* ja_verb) {
  return Fail(io, kExitIo,
              Message{std::string(en_verb) + Quoted(path) + ": it is a folder, not a file",
                      Quoted(path) + " " + ja_verb + "（ファイルではなくフォルダです）"});
}

// The checks made before a file is read: it has a name and it exists.
bool CheckInput(Platform& platform, const std::u16string& path, Streams& io) {
  if (path.empty()) {
    Fail(io, kExitIo,
         Message{"cannot read an input file with an empty name", "入力のファイル名が空です"});
    return false;
  }
  if (!platform.FileExists(path)) {
    if (IsFolder(path)) {
      FailFolder(path, io, "cannot read ", "を読めません");
    } else {
      Fail(io, kExitIo,
           Message{"cannot read " + Quoted(path) + ": no such file",
                   Quoted(path) + " を読めません（そのファイルはありません）"});
    }
    return false;
  }
  return true;
}

// "the system's reason" or, when the platform cannot tell, a general one.
Message Reason(Platform& platform, const char* en, const char* ja) {
  std::string why = platform.LastFileError();
  if (why.empty()) return Message{en, ja};
  return Message{why, why};
}

void FailUnreadable(Platform& platform, const std::u16string& path, Streams& io) {
  Message why = Reason(platform, "the file cannot be opened or read", "開けないか、読めません");
  Fail(io, kExitIo,
       Message{"cannot read " + Quoted(path) + ": " + why.en,
               Quoted(path) + " を読めません（" + why.ja + "）"});
}

}  // namespace

int CheckOutput(const std::u16string& path, Streams& io) {
  if (path.empty()) {
    return Fail(
        io, kExitIo,
        Message{"cannot write an output file with an empty name", "出力のファイル名が空です"});
  }
  if (IsFolder(path)) return FailFolder(path, io, "cannot write ", "に書けません");
  return kExitOk;
}

int FailWrite(Platform& platform, const std::u16string& path, Streams& io,
              const Message& aftermath) {
  Message why = Reason(platform, "creating or writing the file failed",
                       "ファイルを作れないか、書き込めません");
  Message m{"cannot write " + Quoted(path) + ": " + why.en,
            Quoted(path) + " に書けません（" + why.ja + "）"};
  if (!aftermath.empty()) {
    m.en += "; " + aftermath.en;
    m.ja += "。" + aftermath.ja;
  }
  return Fail(io, kExitIo, m);
}

int LoadDrawing(Platform& platform, const std::u16string& path, Streams& io, TJGdata& jg,
                std::string* encoding) {
  if (!CheckInput(platform, path, io)) return kExitIo;
  if (!jg.OpenTempFile(path)) {
    FailUnreadable(platform, path, io);
    return kExitIo;
  }
  if (encoding != nullptr) *encoding = EncodingName(jg.FileEncoding);
  return kExitOk;
}

}  // namespace jwkeys
