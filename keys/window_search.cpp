#include <string>

#include "keys/keys.h"
#include "myfunc/myfunc.h"

namespace jwkeys {

namespace {

// The two markers of a Jw_cad window that is editing a block.
constexpr char16_t kBlockEditOpen[] = u"◆◆◆ブロック図形【";
constexpr char16_t kBlockEditClose[] = u"】編集中◆◆◆";
// What a title shows for a drawing that has never been saved.
constexpr char16_t kUntitled[] = u"無題";

std::u16string FileNamePart(const std::u16string& path) {
  const std::size_t cut = path.find_last_of(u"\\:");
  return cut == std::u16string::npos ? path : path.substr(cut + 1);
}

}  // namespace

bool KeySender::FindJwwWindow(const std::u16string& path) {
  JwwWnd = 0;
  ZumenName = TextUpper(platform_, FileNamePart(path));
  if (ZumenName.empty()) ZumenName = kUntitled;
  // A failing case mapping stops the enumeration and reaches our caller.
  platform_.EnumTopLevelWindows([this](WindowId window) { return EnumJwwWindow(window); });
  return JwwWnd != 0;
}

bool KeySender::EnumJwwWindow(WindowId window) {
  if (platform_.WindowOwner(window) != 0) return true;
  if (!platform_.WindowVisible(window)) return true;
  const std::u16string title = platform_.WindowTitle(window);
  const bool jw_win = TextPos(u"jw_win", title) != -1;
  const bool drawing = TextPos(ZumenName, TextUpper(platform_, title)) != -1;
  const bool block_open = TextPos(kBlockEditOpen, title) != -1;
  const bool block_close = TextPos(kBlockEditClose, title) != -1;
  if ((jw_win && drawing) || (block_open && block_close)) {
    JwwWnd = window;
    return false;
  }
  return true;
}

SendResult KeySender::SendToJww(const std::u16string& script) {
  if (JwwWnd == 0 || !platform_.WindowExists(JwwWnd)) return SendResult::kNoWindow;
  if (!ActivateJww()) return SendResult::kNotActivated;
  return PlayKeyScript(script);
}

}  // namespace jwkeys
