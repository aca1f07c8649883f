#include <algorithm>
#include <cstdint>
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
  if (!(jw_win && drawing) && !(block_open && block_close)) return true;
  // The system's stand-in for a hung Jw_cad has its title but is not Jw_cad.
  if (platform_.WindowIsGhost(window)) return true;
  if (JwwWnd == 0) JwwWnd = window;
  // Two Jw_cad windows may show drawings of one name (two untitled ones,
  // say); the one whose process ran our BAT is the one meant. Without such
  // a process (jwkeys started by hand) the first stays the choice.
  if (IsAncestor(platform_.WindowProcess(window))) {
    JwwWnd = window;
    return false;
  }
  // Go on only while a window of an ancestor may still come.
  return !ancestors_.empty();
}

bool KeySender::IsAncestor(std::uint32_t process) {
  if (!ancestors_read_) {
    ancestors_read_ = true;
    // A chain that comes back on itself (ids reused in a circle) or runs
    // implausibly long ends the walk.
    constexpr std::size_t kMaxDepth = 64;
    std::uint32_t at = platform_.CurrentProcess();
    while (at != 0 && ancestors_.size() < kMaxDepth) {
      at = platform_.ParentProcess(at);
      if (at == 0 || at == platform_.CurrentProcess() ||
          std::find(ancestors_.begin(), ancestors_.end(), at) != ancestors_.end()) {
        break;
      }
      ancestors_.push_back(at);
    }
  }
  return process != 0 &&
         std::find(ancestors_.begin(), ancestors_.end(), process) != ancestors_.end();
}

}  // namespace jwkeys
