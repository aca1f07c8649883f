// The first look: counts the entities a file will store, to size the model.
// Done over the exchange file before it is read, so that the model's arrays
// are allocated once instead of growing and being copied step by step.
// Internal to the library.
#ifndef JWKEYS_JWWGAIBU_FIRST_LOOK_H_
#define JWKEYS_JWWGAIBU_FIRST_LOOK_H_

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "jwwgaibu/helper_thread.h"
#include "jwwgaibu/jwwgaibu.h"
#include "jwwgaibu/line_runs.h"
#include "platform/platform.h"

namespace jwkeys {

// Lines are classified by their first characters and their number of
// fields, so that lines which store nothing reserve nothing; the estimate
// only sizes the storage, while the block rule still decides the lengths.
// ("sl" lines make solids of two, three or four corners, which only their
// points tell; room is made for four, the usual kind, and the others grow as
// they come.) Runs of whole lines may be counted apart and merged in order.
class EntityCounter {
 public:
  // Counts the lines of a run of whole lines (bytes, without a byte-order
  // mark).
  void Count(std::string_view bytes);
  // Adds the counts of the run that follows the ones counted here, which was
  // counted on its own.
  void Merge(const EntityCounter& next);
  // Reserves the room for the counted entities and hands each large new
  // block to the platform, which may back it with large pages.
  void Reserve(TJGdata& d, Platform& platform) const;

 private:
  enum Kind {
    kLines,
    kCircles,
    kArcs,
    kTexts,
    kPoints,
    kMarks,
    kDims,
    kBlocks,
    kSolidsC,
    kSolidsE,
    kSolidsO,
    kSolidsG,
    kKinds
  };
  void CountLine(std::string_view line);

  std::array<std::size_t, kKinds> counts_{};
  std::size_t solids_ = 0;
  bool after_msg_ = false;
  // For runs counted on their own, to be merged: whether a "msg" line or a
  // text line came (which set after_msg_ whatever it was before), and
  // whether the first such line was a "cs" line counted as a text, which a
  // "msg" at the end of the run before makes a dimension.
  bool set_state_ = false;
  bool first_cs_as_text_ = false;
};

// What the first look found.
struct FirstLook {
  bool read = false;   // the file could be read to its end
  bool utf16 = false;  // a UTF-16 file, which is not counted
  std::size_t bytes = 0;
  EntityCounter counter;
};

// Looks over what open opens in runs of tuning.piece_bytes. The runs after
// the first tuning.thread_bytes are counted by turns on the calling thread
// and on a helper thread (or all on the calling thread when the helper
// cannot be started), and the counts merged in the file's order.
FirstLook LookOverFile(const OpenReader& open, const ReadTuning& tuning);

}  // namespace jwkeys

#endif  // JWKEYS_JWWGAIBU_FIRST_LOOK_H_
