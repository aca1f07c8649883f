// The first look: counts the entities a file will store, to size the model.
#include "jwwgaibu/first_look.h"

#include <cstring>
#include <deque>
#include <memory>

#include "jwwgaibu/line_runs.h"
#include "jwwgaibu/scan.h"

namespace jwkeys {

void EntityCounter::Count(std::string_view bytes) {
  std::size_t start = 0;
  while (start < bytes.size()) {
    const void* nl = std::memchr(bytes.data() + start, '\n', bytes.size() - start);
    const std::size_t end =
        nl == nullptr ? bytes.size()
                      : static_cast<std::size_t>(static_cast<const char*>(nl) - bytes.data());
    std::size_t p = start;
    while (p < end && (bytes[p] == ' ' || bytes[p] == '\t')) ++p;
    std::string_view line = bytes.substr(p, end - p);
    if (line.ends_with('\r')) line.remove_suffix(1);
    start = end + 1;
    if (!line.empty()) CountLine(line);
  }
}

void EntityCounter::CountLine(std::string_view line) {
  const char c = line[0];
  if ((c >= '0' && c <= '9') || c == '-' || c == '.' || c == '+') {
    if (HasFields(line, 4)) ++counts_[kLines];
    return;
  }
  if (line == "msg") {
    after_msg_ = true;
    set_state_ = true;
    return;
  }
  if (line.size() < 3 || (line[2] != ' ' && line[2] != '\t' && line[2] != '"')) return;
  const std::string_view code = line.substr(0, 2);
  if (c == 'c' && std::string_view("hvsropktz2").find(line[1]) != std::string_view::npos) {
    if (!HasFields(line, 6)) return;
    if (!set_state_) first_cs_as_text_ = code == "cs";
    set_state_ = true;
    ++counts_[after_msg_ && code == "cs" ? kDims : kTexts];
    after_msg_ = false;
  } else if (code == "ci") {
    if (HasFields(line, 8)) {
      ++counts_[kArcs];
    } else if (HasFields(line, 4) && !HasFields(line, 5)) {
      ++counts_[kCircles];
    }
  } else if (code == "pt") {
    if (HasFields(line, 6)) {
      ++counts_[kMarks];
    } else if (HasFields(line, 3) && !HasFields(line, 4)) {
      ++counts_[kPoints];
    }
  } else if (code == "BL") {
    if (HasFields(line, 4)) ++counts_[kBlocks];
  } else if (code == "sl") {
    if (HasFields(line, 5)) ++solids_;
  } else if (code == "sc" || code == "se" || code == "so" || code == "sg") {
    if (HasFields(line, 9)) {
      ++counts_[code[1] == 'c'   ? kSolidsC
                : code[1] == 'e' ? kSolidsE
                : code[1] == 'o' ? kSolidsO
                                 : kSolidsG];
    }
  }
}

void EntityCounter::Merge(const EntityCounter& next) {
  for (std::size_t k = 0; k < kKinds; ++k) counts_[k] += next.counts_[k];
  solids_ += next.solids_;
  if (after_msg_ && next.first_cs_as_text_) {
    --counts_[kTexts];
    ++counts_[kDims];
  }
  if (next.set_state_) after_msg_ = next.after_msg_;
}

void EntityCounter::Reserve(TJGdata& d, Platform& platform) const {
  std::size_t all = 0;  // the order list's room: every kind's
  auto reserve = [&](auto& array, Integer count, std::size_t more) {
    all += more;
    if (more == 0) return;
    const std::size_t want = (static_cast<std::size_t>(count) + more + 999) / 1000 * 1000;
    if (want > array.capacity()) {
      array.reserve(want);
      platform.PrepareLargeBlock(array.data(), array.capacity() * sizeof(array[0]));
    }
  };
  reserve(d.EntLine, d.EntLineN, counts_[kLines]);
  reserve(d.EntCirc, d.EntCircN, counts_[kCircles]);
  reserve(d.EntArc, d.EntArcN, counts_[kArcs]);
  reserve(d.EntText, d.EntTextN, counts_[kTexts]);
  reserve(d.EntPnt, d.EntPntN, counts_[kPoints]);
  reserve(d.EntMark, d.EntMarkN, counts_[kMarks]);
  reserve(d.EntDim, d.EntDimN, counts_[kDims]);
  reserve(d.EntBlk, d.EntBlkN, counts_[kBlocks]);
  reserve(d.EntSldC, d.EntSldCN, counts_[kSolidsC]);
  reserve(d.EntSldE, d.EntSldEN, counts_[kSolidsE]);
  reserve(d.EntSldO, d.EntSldON, counts_[kSolidsO]);
  reserve(d.EntSldG, d.EntSldGN, counts_[kSolidsG]);
  reserve(d.EntSld4, d.EntSld4N, solids_);
  reserve(d.EntNo, d.EntN, all);
}

FirstLook LookOverFile(const OpenReader& open, const ReadTuning& tuning) {
  FirstLook look;
  std::deque<EntityCounter> counters;  // one per run; added elements never move
  RunHelper helper(tuning.start_thread);
  bool first = true;
  const std::unique_ptr<FileReader> file = open();
  look.read = file != nullptr && ReadRuns(*file, tuning.piece_bytes, [&](std::string_view run) {
                const bool threads = look.bytes >= tuning.thread_bytes;
                look.bytes += run.size();
                if (first) {
                  first = false;
                  const TextEncoding e = DetectEncoding(run);
                  look.utf16 = e == TextEncoding::kUtf16LE || e == TextEncoding::kUtf16BE;
                  if (look.utf16) return false;
                  if (e == TextEncoding::kUtf8Bom) run.remove_prefix(kUtf8Mark.size());
                }
                EntityCounter& counter = counters.emplace_back();
                if (threads && counters.size() % 2 == 0) {
                  helper.Hand(run, [&counter](std::string_view bytes) { counter.Count(bytes); });
                } else {
                  counter.Count(run);
                }
                return true;
              });
  helper.Finish();
  for (const EntityCounter& c : counters) look.counter.Merge(c);
  return look;
}

}  // namespace jwkeys
