/*
 * Turns the outcome of one key group into a sentence for the user, in Japanese or English. The
 * outcome's kind picks the sentence, and only a refused key also reads the character, the key
 * number and the key's name. A group that was sent gives an empty string.
 */
#include "keys/script_steps.h"

#include <cstdio>

#include "myfunc/myfunc.h"

namespace jwkeys {

std::string GroupFailureReason(const GroupOutcome& outcome, bool japanese) {
  switch (outcome.kind) {
    case GroupOutcome::Kind::kEmptyName:
      return japanese ? "キーの名前が空です {}" : "empty key name {}";
    case GroupOutcome::Kind::kRefusedKey: {
      // A character below U+0020 is shown as an escape, so that the
      // sentence stays on one line.
      char code_point[16];
      // The code point has at least four hex digits, so "[" gives "U+005B".
      std::snprintf(code_point, sizeof code_point, "U+%04X",
                    static_cast<unsigned>(outcome.character));
      std::string shown = outcome.character < 0x20 ? std::string("\\u") + (code_point + 2)
                                                   : ToUtf8(std::u16string(1, outcome.character));
      const std::string character = "\"" + shown + "\" (" + code_point + ")";
      const std::string code = std::to_string(outcome.code);
      // outcome.refused is dereferenced here, so an outcome of this kind must carry a non-null
      // pointer.
      return japanese ? character + " にはキーの名前がなく、キー番号 " + code + "（" +
                            outcome.refused->name_ja +
                            "）が押されてしまうので送りません。{X…} で送ってください"
                      : character + " has no key name and would press key " + code + " (" +
                            outcome.refused->name + "): refused; send it with {X…}";
    }
    case GroupOutcome::Kind::kCaseMapping:
      return japanese ? "大文字への変換に失敗しました" : "upper-casing failed";
    case GroupOutcome::Kind::kModifierHeld:
      return japanese ? "Shift・Ctrl・Alt・Windows キーが押されたままでした"
                      : "Shift, Ctrl, Alt or a Windows key stayed held down";
    case GroupOutcome::Kind::kNotInserted:
      return japanese ? "Windows がキーの一部しか受け付けませんでした"
                      : "the system took only part of the group";
    // Leaves the switch for the empty return below.
    case GroupOutcome::Kind::kSent:
      break;
  }
  return {};
}

}  // namespace jwkeys
