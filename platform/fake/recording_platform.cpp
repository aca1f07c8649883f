/*
 * Answers platform calls from public fields that a test fills in, and records what the program
 * under test did in other fields. Window queries go through FindWindow, so a closed window and an
 * unknown id get the same answer. Scripted answers are taken by a running read count and fall back
 * to a fixed value once the script runs out. Key events and waits share one budget, which is
 * charged before anything is recorded.
 */
#include "platform/fake/recording_platform.h"

#include <cmath>
#include <string>

namespace jwkeys {

// A from at or past the end gives an empty string. The space goes before every item but the first,
// so none trails.
std::string KeyEventText(const std::vector<RecordedKey>& keys, std::size_t from) {
  std::string out;
  for (std::size_t i = from; i < keys.size(); ++i) {
    if (i > from) out += ' ';
    out += (keys[i].up ? "u" : "d") + std::to_string(keys[i].code);
  }
  return out;
}

namespace {

// The answer to the *reads-th call of a scripted query, counting it.
bool Scripted(const std::vector<bool>& script, bool otherwise, int* reads) {
  // The count goes on rising past the end of the script, so it tells how often the query was made.
  // With a script of two answers, the third call returns otherwise and leaves the count at 3.
  const auto read = static_cast<std::size_t>((*reads)++);
  return read < script.size() ? script[read] : otherwise;
}

}  // namespace

RecordingPlatform::RecordingPlatform(Platform* text_services) : text_services_(text_services) {}

// The pointer points into windows, so adding or removing elements there can invalidate it; look
// the window up again after running a test's callback.
ScriptedWindow* RecordingPlatform::FindWindow(WindowId w) {
  for (ScriptedWindow& win : windows) {
    if (win.id == w && win.exists) return &win;
  }
  return nullptr;
}

char16_t RecordingPlatform::DecimalSymbol() { return decimal_symbol; }

std::u16string RecordingPlatform::UpperCase(std::u16string_view s) {
  if (text_services_ != nullptr) return text_services_->UpperCase(s);
  std::u16string out(s);
  for (char16_t& c : out) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  return out;
}

std::u16string RecordingPlatform::DecodeAnsi(std::string_view bytes) {
  if (text_services_ != nullptr) return text_services_->DecodeAnsi(bytes);
  std::u16string out;
  out.reserve(bytes.size());
  for (char b : bytes) {
    // Plain char may be signed, and a byte such as 0x82 would then be negative and pass the ASCII
    // test. Each byte from 0x80 up gives its own U+FFFD, as no code page is consulted here.
    auto u = static_cast<unsigned char>(b);
    out.push_back(u < 0x80 ? static_cast<char16_t>(u) : u'\uFFFD');
  }
  return out;
}

std::string RecordingPlatform::EncodeAnsi(std::u16string_view text) {
  if (text_services_ != nullptr) return text_services_->EncodeAnsi(text);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('?');
      // A surrogate pair must give one '?', so its second half is skipped: D83D DE00 becomes "?",
      // while D83D before a letter becomes "?" and the letter.
      bool pair = c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                  text[i + 1] <= 0xDFFF;
      if (pair) ++i;
    }
  }
  return out;
}

bool RecordingPlatform::EscapeDown() {
  return Scripted(escape_script, escape_default, &escape_reads);
}

void RecordingPlatform::Spend() {
  // The count rises even on the call that throws, which is how budget_spent() can tell a spent
  // budget from one just used up. With a budget of 3, the fourth call makes it 4 and throws, as
  // does each later one.
  if (budget > 0 && ++budget_used > budget) throw BudgetSpent{};
}

// Takes every event, so the result is always the full count. An empty batch still costs one unit
// of budget and is recorded as 0.
std::size_t RecordingPlatform::SendKeyEvents(const std::vector<KeyStroke>& events) {
  Spend();
  key_batches.push_back(events.size());
  for (const KeyStroke& key : events) {
    keys_sent.push_back(key);
    // Runs after the event is recorded, so the callback finds it as the last of keys_sent.
    if (after_key) after_key();
  }
  return events.size();
}

bool RecordingPlatform::ModifierKeysDown() {
  return Scripted(modifier_script, modifiers_default, &modifier_reads);
}

// Returns the time before the tick: from 1000000 with a tick of 1, two reads give 1000000 and
// 1000001.
std::int64_t RecordingPlatform::NowMillis() {
  std::int64_t t = now_ms;
  now_ms += tick_ms;
  return t;
}

void RecordingPlatform::WaitSeconds(double x) {
  Spend();
  waits.push_back(x);
  // Move the clock on by the wait, bounded so that huge waits stay defined.
  if (std::isfinite(x) && x > 0 && x < 1e12) now_ms += static_cast<std::int64_t>(x * 1000);
}

bool RecordingPlatform::FileExists(const std::u16string& path) {
  return !path.empty() && files.count(path) != 0;
}

bool RecordingPlatform::RemoveFile(const std::u16string& path) { return files.erase(path) != 0; }

bool RecordingPlatform::ReadWholeFile(const std::u16string& path, std::string* bytes) {
  auto it = files.find(path);
  if (it == files.end()) return false;
  *bytes = it->second;
  return true;
}

bool RecordingPlatform::WriteWholeFile(const std::u16string& path, std::string_view bytes) {
  if (path.empty()) return false;
  files[path] = std::string(bytes);
  return true;
}

bool RecordingPlatform::RenameFile(const std::u16string& from, const std::u16string& to) {
  auto it = files.find(from);
  if (it == files.end() || to.empty()) return false;
  // The bytes are moved out before the erase, which invalidates the iterator. Inserting last
  // replaces any file at to, and also keeps the file when from and to are equal.
  std::string bytes = std::move(it->second);
  files.erase(it);
  files[to] = std::move(bytes);
  return true;
}

void RecordingPlatform::EnumTopLevelWindows(const std::function<bool(WindowId)>& visit) {
  calls.push_back("enum");
  // Copy the ids first: a visit may change the desktop.
  std::vector<WindowId> ids;
  for (const ScriptedWindow& w : windows) {
    if (w.exists) ids.push_back(w.id);
  }
  // A window closed by an earlier visit is still visited, since its id was already copied; one
  // added meanwhile is not.
  for (WindowId id : ids) {
    if (!visit(id)) break;
  }
  // Runs also when visit ended the loop early, but not when visit threw.
  if (after_enumeration) after_enumeration();
}

WindowId RecordingPlatform::WindowOwner(WindowId w) {
  ScriptedWindow* win = FindWindow(w);
  return win != nullptr ? win->owner : 0;
}

bool RecordingPlatform::WindowVisible(WindowId w) {
  ScriptedWindow* win = FindWindow(w);
  return win != nullptr && win->visible;
}

std::u16string RecordingPlatform::WindowTitle(WindowId w) {
  ScriptedWindow* win = FindWindow(w);
  if (win == nullptr) return {};
  return win->title.substr(0, 254);
}

bool RecordingPlatform::WindowExists(WindowId w) { return FindWindow(w) != nullptr; }

void RecordingPlatform::ShowInCurrentState(WindowId w) {
  calls.push_back("show " + std::to_string(w));
  if (ScriptedWindow* win = FindWindow(w)) win->visible = true;
}

bool RecordingPlatform::WindowMinimized(WindowId w) {
  ScriptedWindow* win = FindWindow(w);
  return win != nullptr && win->minimized;
}

void RecordingPlatform::RestoreMinimized(WindowId w) {
  calls.push_back("restore " + std::to_string(w));
  if (ScriptedWindow* win = FindWindow(w)) win->minimized = false;
}

bool RecordingPlatform::BringToFront(WindowId w) {
  // Logged before the refusal check, so calls also shows attempts that failed.
  calls.push_back("front " + std::to_string(w));
  if (refuse_front || FindWindow(w) == nullptr) return false;
  foreground = w;
  return true;
}

bool RecordingPlatform::ForceToFront(WindowId w) {
  calls.push_back("force " + std::to_string(w));
  if (refuse_forced_front || FindWindow(w) == nullptr) return false;
  foreground = w;
  return true;
}

WindowId RecordingPlatform::ForegroundWindow() {
  const auto read = static_cast<std::size_t>(foreground_reads++);
  // While the script lasts it hides foreground, so a successful BringToFront shows here only after
  // the scripted answers are used up.
  return read < foreground_script.size() ? foreground_script[read] : foreground;
}

std::uint32_t RecordingPlatform::WindowProcess(WindowId w) {
  ScriptedWindow* win = FindWindow(w);
  return win != nullptr ? win->process : 0;
}

bool RecordingPlatform::ThreadHasFocus(WindowId w) {
  ScriptedWindow* win = FindWindow(w);
  return win != nullptr && win->thread_focus;
}

bool RecordingPlatform::WindowIsGhost(WindowId w) {
  ScriptedWindow* win = FindWindow(w);
  return win != nullptr && win->ghost;
}

void RecordingPlatform::SetClipboardText(const std::u16string& text) {
  clipboard_history.push_back(text);
}

std::u16string RecordingPlatform::CommandLine() { return command_line; }

std::u16string RecordingPlatform::ExecutablePath() { return executable_path; }

std::uint32_t RecordingPlatform::CurrentProcess() { return current_process; }

std::uint32_t RecordingPlatform::ParentProcess(std::uint32_t process) {
  // Uses find rather than indexing, which would add an entry for an unknown process.
  auto it = parents.find(process);
  return it != parents.end() ? it->second : 0;
}

bool RecordingPlatform::JapaneseUi() { return japanese_ui; }

}  // namespace jwkeys
