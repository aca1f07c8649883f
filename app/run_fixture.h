// The fixture of the whole-run tests: jwkeys.exe's run against the
// recording fake, with the error-injecting platform between them, and a
// form that records what the run does with its window.
#ifndef JWKEYS_APP_RUN_FIXTURE_H_
#define JWKEYS_APP_RUN_FIXTURE_H_

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/run.h"
#include "myfunc/myfunc.h"
#include "platform/fake/failing_platform.h"
#include "platform/fake/recording_platform.h"
#include "platform/system_platform.h"

namespace jwkeys {

class FakeForm : public RunForm {
 public:
  std::vector<std::string> log;
  int left = 0;
  int top = 0;

  void Minimize() override { log.push_back("minimize"); }
  int Left() override { return left; }
  int Top() override { return top; }
  void SetPosition(int new_left, int new_top) override {
    left = new_left;
    top = new_top;
    log.push_back("position " + std::to_string(left) + "," + std::to_string(top));
  }
  void SetStatusText(const std::u16string& text) override {
    log.push_back("status '" + ToUtf8(text) + "'");
  }
  void ShowError(const std::u16string& message) override {
    log.push_back("error " + ToUtf8(message));
  }
  void Close() override { log.push_back("close"); }
};

inline const std::u16string kExchange = u"C:\\tools\\JWC_TEMP.TXT";
inline const std::u16string kDat = u"C:\\tools\\jwkeys.dat";
inline const std::string kBom = "\xEF\xBB\xBF";
// UTF-8 with a byte-order mark, so that the report line is written in UTF-8.
inline const std::string kExchangeUtf8 = kBom + "file=C:\\work\\plan.jww\r\n";
inline const std::string kSentUtf8 = kBom + "h#メッセージ送信しました\r\n";
inline const std::string kNotSentUtf8 = kBom + "h#メッセージ送信出来ませんでした\r\n";
inline const std::string kDatAt50 = kBom + "50\r\n50\r\n";

// The drawing C:\work\plan.jww open in Jw_cad's window 5 (process 1),
// minimised; the program at C:\tools\jwkeys.exe.
class RunFixture : public ::testing::Test {
 protected:
  static constexpr WindowId kJww = 5;

  RunFixture() : system_(MakeSystemPlatform()), fake_(system_.get()) {
    fake_.executable_path = u"C:\\tools\\jwkeys.exe";
    fake_.files[kExchange] = kExchangeUtf8;
    fake_.windows.push_back(
        {.id = kJww, .title = u"Plan.jww - jw_win", .minimized = true, .process = 1});
  }

  void Run(const std::u16string& arguments) {
    fake_.command_line = u"\"C:\\tools\\jwkeys.exe\" " + arguments;
    FormShow(failing_, form_);
  }

  std::unique_ptr<Platform> system_;  // upper-casing and the ANSI code page
  RecordingPlatform fake_;
  FailingPlatform failing_{fake_};  // unarmed, it passes every call on
  FakeForm form_;
};

}  // namespace jwkeys

#endif  // JWKEYS_APP_RUN_FIXTURE_H_
