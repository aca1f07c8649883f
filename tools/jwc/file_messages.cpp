#include "tools/jwc/file_messages.h"

#include <filesystem>
#include <system_error>

namespace jwkeys {

namespace {

bool IsFolder(std::u16string_view path) {
  std::error_code ec;
  return std::filesystem::is_directory(std::filesystem::path(path), ec) && !ec;
}

constexpr char kReadEn[] = "cannot read {1}: {2}";
constexpr char kReadJa[] = "{1} を読めません（{2}）";
constexpr char kWriteEn[] = "cannot write {1}: {2}";
constexpr char kWriteJa[] = "{1} に書けません（{2}）";

// The reason common to reading and writing, or an empty message.
Message NameReason(std::u16string_view path) {
  if (path.empty()) return {"the file name is empty", "ファイル名が空です"};
  if (IsFolder(path)) return {"it is a folder, not a file", "ファイルではなくフォルダです"};
  return {};
}

Message Filled(const char* en, const char* ja, std::u16string_view path, const Message& why) {
  const std::string q = Quoted(path);
  return Message{Fill(en, {q, why.en}), Fill(ja, {q, why.ja})};
}

Message SystemReason(const Platform& platform, const Message& general) {
  const std::string why = platform.LastFileError();
  return why.empty() ? general : Message{why, why};
}

}  // namespace

Message CannotRead(Platform& platform, const std::u16string& path) {
  Message why = NameReason(path);
  if (why.empty() && !platform.FileExists(path)) {
    why = {"no such file", "そのファイルはありません"};
  }
  if (why.empty()) {
    why = SystemReason(platform, {"the file cannot be opened or read", "開けないか、読めません"});
  }
  return Filled(kReadEn, kReadJa, path, why);
}

Message CannotWrite(const Platform& platform, const std::u16string& path) {
  Message why = NameReason(path);
  if (why.empty()) {
    why = SystemReason(
        platform, {"creating or writing the file failed", "ファイルを作れないか、書き込めません"});
  }
  return Filled(kWriteEn, kWriteJa, path, why);
}

Message CannotRead(std::u16string_view path, std::string_view why) {
  return Filled(kReadEn, kReadJa, path, Message{std::string(why), std::string(why)});
}

Message CannotWrite(std::u16string_view path, std::string_view why) {
  return Filled(kWriteEn, kWriteJa, path, Message{std::string(why), std::string(why)});
}

Message NotExchangeFile(std::u16string_view path) {
  return Both(
      "{1} is not an exchange file (text whose first line is hq, file= or h...)",
      "{1} は JWC_TEMP.TXT 形式の図面ではありません（1 行目が hq、file= などのテキストです）",
      {Quoted(path)});
}

}  // namespace jwkeys
