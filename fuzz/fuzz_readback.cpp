// Any bytes as the JWC_TEMP.TXT a BAT leaves: read back as jwc run reads it
// (encoding by byte-order mark, lines sorted into protocol lines, drawing
// lines, lines ending in a blank and lines Jw_cad cannot place), then the
// drawing lines handed to the library's reader. Besides not crashing, the
// counts must agree with the lists they bound, and every line is sorted once.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "jwwgaibu/jwwgaibu.h"
#include "platform/fake/recording_platform.h"
#include "play/readback.h"

namespace jwkeys {
namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace
}  // namespace jwkeys

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace jwkeys;
  RecordingPlatform platform;
  platform.files[u"JWC_TEMP.TXT"] = std::string(reinterpret_cast<const char*>(data), size);
  const ReadBack back = ReadTempBack(platform, u"JWC_TEMP.TXT");
  Check(back.outcome == ReadBackOutcome::kDone || back.outcome == ReadBackOutcome::kNotRun ||
        back.outcome == ReadBackOutcome::kError);
  Check(back.unplaced.size() <= kMaxUnplaced && back.unplaced_count >= 0 &&
        static_cast<std::size_t>(back.unplaced_count) >= back.unplaced.size());
  Check(back.trailing_blank.size() <= kMaxUnplaced &&
        static_cast<std::size_t>(back.trailing_blank_count) >= back.trailing_blank.size());
  Check(back.drawing_lines.size() + static_cast<std::size_t>(back.unplaced_count) <=
        static_cast<std::size_t>(back.line_count));
  for (const UnplacedLine& u : back.unplaced) Check(u.number >= 1 && u.number <= back.line_count);
  // What jwc run hands the reader must read without harm.
  TJGdata added(platform);
  Check(added.ReadTempLines(back.drawing_lines));
  Check(added.EntN >= 0);
  return 0;
}
