#include "play/run_standin.h"

namespace jwkeys {

std::unique_ptr<RunStandin> OpenRunStandin(const std::u16string&, std::string* why) {
  *why = "no window on this system";
  return nullptr;
}

}  // namespace jwkeys
