/*
 * Forwards platform calls to an inner platform and makes chosen ones fail first. The arming
 * methods store a path, a number of calls and any extra limits; the matching platform call then
 * asks its arm whether to fail, counts the failure and returns or throws, or else goes on to the
 * inner platform. Windows work differently: an id is queued, becomes vanished when an enumeration
 * ends, and from then on the window calls filter it out.
 */
#include "platform/fake/failing_platform.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace jwkeys {

// A call for another path uses nothing up. A positive count goes down by one per match, so 2 fails
// two calls and then stays at 0; a negative count is not changed and so has no end.
bool FailingPlatform::Arm::Take(const std::u16string& call_path) {
  if (remaining == 0) return false;
  if (!path.empty() && path != call_path) return false;
  if (remaining > 0) --remaining;
  return true;
}

FailingPlatform::FailingPlatform(Platform& inner) : inner_(inner) {}

// Arming again replaces the earlier path and count; the two do not add up.
void FailingPlatform::FailWrites(WriteFault fault, const std::u16string& path, int times,
                                 std::size_t partial_bytes) {
  write_arm_ = {path, times};
  write_fault_ = fault;
  partial_bytes_ = partial_bytes;
}

void FailingPlatform::FailReads(const std::u16string& path, int times) {
  read_arm_ = {path, times};
}

void FailingPlatform::FailReadsPartWay(std::size_t partial_bytes, const std::u16string& path,
                                       int succeed_first, int times) {
  partial_read_bytes_ = partial_bytes;
  partial_read_skip_ = succeed_first;
  partial_read_arm_ = {path, times};
}

void FailingPlatform::FailRemoves(const std::u16string& path, int times) {
  remove_arm_ = {path, times};
}

void FailingPlatform::FailRenames(const std::u16string& path, int times) {
  rename_arm_ = {path, times};
}

void FailingPlatform::HoldClipboard(int times) { clipboard_arm_ = {{}, times}; }

void FailingPlatform::FailUpperCase(int succeed_first, int times) {
  upper_case_skip_ = succeed_first;
  upper_case_arm_ = {{}, times};
}

// The limit is also what decides whether a batch is long enough to be cut, see SendKeyEvents.
void FailingPlatform::InsertOnly(std::size_t inserted, int times) {
  insert_arm_ = {{}, times};
  inserted_ = inserted;
}

// Only queues the window; it stays visible to calls until EnumTopLevelWindows has finished.
void FailingPlatform::VanishAfterEnumeration(WindowId w) { vanish_next_.insert(w); }

// The failure counters are kept, so a test can still read them afterwards. The fault kind and byte
// limits also keep their values, which have no effect while their arms are empty.
void FailingPlatform::Reset() {
  write_arm_ = {};
  read_arm_ = {};
  partial_read_arm_ = {};
  partial_read_skip_ = 0;
  remove_arm_ = {};
  rename_arm_ = {};
  clipboard_arm_ = {};
  upper_case_arm_ = {};
  upper_case_skip_ = 0;
  insert_arm_ = {};
  vanish_next_.clear();
}

char16_t FailingPlatform::DecimalSymbol() { return inner_.DecimalSymbol(); }

std::u16string FailingPlatform::UpperCase(std::u16string_view s) {
  // Successes are counted down only while the arm is live. With one success and one failure armed,
  // the first call lowers the skip to 0 and is forwarded, the second throws, and the third finds
  // the arm used up.
  if (upper_case_arm_.remaining != 0) {
    if (upper_case_skip_ > 0) {
      --upper_case_skip_;
    } else if (upper_case_arm_.Take()) {
      ++failed_upper_cases;
      throw PlatformError("upper-casing failed: the locale's case mapping is unavailable");
    }
  }
  return inner_.UpperCase(s);
}

std::u16string FailingPlatform::DecodeAnsi(std::string_view bytes) {
  return inner_.DecodeAnsi(bytes);
}

std::string FailingPlatform::EncodeAnsi(std::u16string_view text) {
  return inner_.EncodeAnsi(text);
}

bool FailingPlatform::EscapeDown() { return inner_.EscapeDown(); }

std::size_t FailingPlatform::SendKeyEvents(const std::vector<KeyStroke>& events) {
  // The size test comes first so that a batch within the limit does not use up an armed call. With
  // a limit of 2, two events pass whole, while five are cut to the first two.
  if (events.size() <= inserted_ || !insert_arm_.Take()) return inner_.SendKeyEvents(events);
  ++short_inserts;
  const std::vector<KeyStroke> taken(events.begin(),
                                     events.begin() + static_cast<std::ptrdiff_t>(inserted_));
  // The caller gets the inner platform's count for the shortened batch.
  return inner_.SendKeyEvents(taken);
}

bool FailingPlatform::ModifierKeysDown() { return inner_.ModifierKeysDown(); }

std::int64_t FailingPlatform::NowMillis() { return inner_.NowMillis(); }

void FailingPlatform::WaitSeconds(double x) { inner_.WaitSeconds(x); }

bool FailingPlatform::FileExists(const std::u16string& path) { return inner_.FileExists(path); }

bool FailingPlatform::RemoveFile(const std::u16string& path) {
  if (remove_arm_.Take(path)) {
    ++failed_removes;
    return false;
  }
  return inner_.RemoveFile(path);
}

bool FailingPlatform::ReadWholeFile(const std::u16string& path, std::string* bytes) {
  // OpenForReading takes from this same arm, so a single armed failure is spent by whichever of
  // the two is called first.
  if (read_arm_.Take(path)) {
    ++failed_reads;
    return false;
  }
  return inner_.ReadWholeFile(path, bytes);
}

namespace {

// Hands over the first `left` bytes of inner, then fails.
class PartReader : public FileReader {
 public:
  PartReader(std::unique_ptr<FileReader> inner, std::size_t left)
      : inner_(std::move(inner)), left_(left) {}
  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    // Once the allowance is spent the inner reader is no longer asked; an allowance of 0 fails on
    // the first read.
    if (left_ == 0) return -1;
    const std::ptrdiff_t got = inner_->Read(buffer, std::min(size, left_));
    // The end of the file is turned into a failure too, so a file shorter than the allowance still
    // ends in -1, not 0.
    if (got <= 0) return -1;
    left_ -= static_cast<std::size_t>(got);
    return got;
  }

 private:
  std::unique_ptr<FileReader> inner_;
  std::size_t left_;
};

}  // namespace

std::unique_ptr<FileReader> FailingPlatform::OpenForReading(const std::u16string& path) {
  ++opens_for_reading;
  if (read_arm_.Take(path)) {
    ++failed_reads;
    return nullptr;
  }
  std::unique_ptr<FileReader> reader = inner_.OpenForReading(path);
  // A file that did not open, or one with another path, must use up neither a skip nor an armed
  // failure. The path is therefore compared here before Take, which would lower the count.
  if (!reader || partial_read_arm_.remaining == 0 ||
      (!partial_read_arm_.path.empty() && partial_read_arm_.path != path)) {
    return reader;
  }
  if (partial_read_skip_ > 0) {
    --partial_read_skip_;
    return reader;
  }
  // The checks above already ensure that this succeeds; it is called to lower the count.
  partial_read_arm_.Take(path);
  ++partial_reads;
  return std::make_unique<PartReader>(std::move(reader), partial_read_bytes_);
}

bool FailingPlatform::WriteWholeFile(const std::u16string& path, std::string_view bytes) {
  if (!write_arm_.Take(path)) return inner_.WriteWholeFile(path, bytes);
  ++failed_writes;
  if (write_fault_ == WriteFault::kMidWrite) {
    // A disk that fills up part-way: the file exists, holding a prefix only.
    std::size_t kept = std::min(partial_bytes_, bytes.empty() ? 0 : bytes.size() - 1);
    // The result is dropped because the caller is told of a failure either way.
    inner_.WriteWholeFile(path, bytes.substr(0, kept));
  }
  return false;
}

bool FailingPlatform::RenameFile(const std::u16string& from, const std::u16string& to) {
  if (rename_arm_.Take(to)) {
    ++failed_renames;
    return false;
  }
  return inner_.RenameFile(from, to);
}

void FailingPlatform::EnumTopLevelWindows(const std::function<bool(WindowId)>& visit) {
  // A vanished window answers true without reaching visit, so the enumeration goes on to the next
  // one.
  inner_.EnumTopLevelWindows([&](WindowId w) { return Vanished(w) || visit(w); });
  // Moving the queue after the inner call lets visit still see the window as existing. If the
  // enumeration throws, the queue is kept for the next one.
  vanished_.insert(vanish_next_.begin(), vanish_next_.end());
  vanish_next_.clear();
}

WindowId FailingPlatform::WindowOwner(WindowId w) {
  return Vanished(w) ? 0 : inner_.WindowOwner(w);
}

bool FailingPlatform::WindowVisible(WindowId w) { return !Vanished(w) && inner_.WindowVisible(w); }

std::u16string FailingPlatform::WindowTitle(WindowId w) {
  return Vanished(w) ? std::u16string() : inner_.WindowTitle(w);
}

bool FailingPlatform::WindowExists(WindowId w) { return !Vanished(w) && inner_.WindowExists(w); }

void FailingPlatform::ShowInCurrentState(WindowId w) {
  if (!Vanished(w)) inner_.ShowInCurrentState(w);
}

bool FailingPlatform::WindowMinimized(WindowId w) {
  return !Vanished(w) && inner_.WindowMinimized(w);
}

void FailingPlatform::RestoreMinimized(WindowId w) {
  if (!Vanished(w)) inner_.RestoreMinimized(w);
}

bool FailingPlatform::BringToFront(WindowId w) { return !Vanished(w) && inner_.BringToFront(w); }

bool FailingPlatform::ForceToFront(WindowId w) { return !Vanished(w) && inner_.ForceToFront(w); }

WindowId FailingPlatform::ForegroundWindow() {
  // The id is known only after asking the inner platform; a vanished window in front is reported
  // as 0, with no other window put in its place.
  const WindowId w = inner_.ForegroundWindow();
  return Vanished(w) ? 0 : w;
}

std::uint32_t FailingPlatform::WindowProcess(WindowId w) {
  return Vanished(w) ? 0 : inner_.WindowProcess(w);
}

bool FailingPlatform::ThreadHasFocus(WindowId w) {
  return !Vanished(w) && inner_.ThreadHasFocus(w);
}

bool FailingPlatform::WindowIsGhost(WindowId w) { return !Vanished(w) && inner_.WindowIsGhost(w); }

void FailingPlatform::SetClipboardText(const std::u16string& text) {
  // Counted before the arm is asked, so this includes attempts that succeed.
  ++clipboard_attempts;
  if (clipboard_arm_.Take()) {
    ++failed_clipboard_attempts;
    throw PlatformError("cannot open the clipboard: another program holds it");
  }
  inner_.SetClipboardText(text);
}

std::u16string FailingPlatform::CommandLine() { return inner_.CommandLine(); }

std::u16string FailingPlatform::ExecutablePath() { return inner_.ExecutablePath(); }

std::uint32_t FailingPlatform::CurrentProcess() { return inner_.CurrentProcess(); }

std::uint32_t FailingPlatform::ParentProcess(std::uint32_t process) {
  return inner_.ParentProcess(process);
}

bool FailingPlatform::JapaneseUi() { return inner_.JapaneseUi(); }

}  // namespace jwkeys
