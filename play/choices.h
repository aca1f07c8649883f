// The choices a person makes in Jw_cad for one BAT (the menu item, the
// points, the options), taken in the order they are asked from those given
// for the whole play.
#ifndef JWKEYS_PLAY_CHOICES_H_
#define JWKEYS_PLAY_CHOICES_H_

#include <string>
#include <utility>
#include <vector>

#include "bat/bat_file.h"
#include "play/temp_file.h"

namespace jwkeys {

struct PlayRequest;
struct PlayNote;

// What one BAT receives.
struct BatChoices {
  std::vector<TempPick> picks;  // the "hp" lines
  std::vector<std::pair<std::u16string, Pt>>
      shown;                         // each pick's directive ("#1", "#99#") and point
  std::vector<std::u16string> args;  // %1, %2, ...
};

// The directive as written in the BAT, from its "#" ("#1 出力始点を指定").
std::u16string DirectiveText(const BatFile& bat, const Directive& d);

class Choices {
 public:
  explicit Choices(const PlayRequest& request);

  // The next --menu value for a menu BAT (bat.menu not empty); 0 for a BAT
  // without a menu. False, with the message in *error, when none is left or
  // it names no item.
  bool TakeMenu(const BatFile& bat, const std::u16string& name, int* item, PlayNote* error);

  // The points and options plan asks for, in its order: a pick takes one
  // point, a continuous pick "#N#" the points left (up to N, at least one);
  // an option "#c"/"#f" takes one text, which reaches the BAT as the
  // directive's prefix followed by the text, or as no argument when empty.
  // With a menu, item is %1 and the options follow. False, with the message
  // in *error naming the directive and its prompt, when a choice is missing.
  bool TakeFor(const BatFile& bat, const BatPlan& plan, int item, const std::u16string& name,
               BatChoices* out, PlayNote* error);

  // The choices given but never asked for.
  std::size_t PointsLeft() const;
  std::size_t OptionsLeft() const;
  std::size_t MenusLeft() const;

 private:
  const PlayRequest& request_;
  std::size_t menu_ = 0, point_ = 0, option_ = 0;
};

}  // namespace jwkeys

#endif  // JWKEYS_PLAY_CHOICES_H_
