#include "tools/jwc/keys_trace.h"

#include <cstddef>

#include "keys/keys.h"
#include "myfunc/myfunc.h"
#include "platform/fake/fake_platform.h"

namespace jwkeys {

namespace {

constexpr WindowId kDryRunWindow = 1;

class TraceObserver : public ScriptObserver {
 public:
  TraceObserver(FakePlatform& fake, Streams& io) : fake_(fake), io_(io) {}

  void OnClipboard(const std::u16string& text) override {
    io_.Out("clipboard\t" + EscapeControls(text) + "\n");
  }
  void OnWait(double seconds) override { io_.Out("wait\t" + Num(seconds) + "\n"); }
  void OnPause(double seconds) override { io_.Out("pause\t" + Num(seconds) + "\n"); }
  void OnGroup(const std::u16string& group, bool ok) override {
    std::string line = ok ? "send\t" : "fail\t";
    line += EscapeControls(group);
    line += '\t';
    // Every event since the previous group belongs to this one.
    line += KeyEventText(fake_.keys_sent, seen_);
    seen_ = fake_.keys_sent.size();
    io_.Out(line + "\n");
  }

 private:
  FakePlatform& fake_;
  Streams& io_;
  std::size_t seen_ = 0;
};

}  // namespace

void TraceKeyScript(Platform& text_services, const std::u16string& script, double key_wait,
                    Streams& io) {
  FakePlatform fake(&text_services);
  FakeWindow window;
  window.id = kDryRunWindow;
  window.title = u"DRYRUN.JWW - jw_win";
  fake.windows.push_back(window);
  TraceObserver observer(fake, io);
  KeySender sender(fake, &observer);
  sender.KeyWait = key_wait;
  sender.ZumenName = u"DRYRUN.JWW";
  sender.JwwWnd = kDryRunWindow;
  // The stand-in window is always in front, so a dry run ends early only for
  // what the script itself does: a failing group ("fail" above) or this.
  if (sender.SendMessageText(script) == SendResult::kUnclosedEscape) {
    Fail(io, kExitOk,
         Message{"the clipboard escape \"{X\" has no closing \"}\": jwkeys.exe sends nothing "
                 "for this script",
                 "クリップボードに入れる \"{X\" に閉じる \"}\" がありません。このスクリプトでは "
                 "jwkeys.exe は何も送りません"});
  }
}

}  // namespace jwkeys
