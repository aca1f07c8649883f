/*
 * Turns one key group, a short text such as "^c" or "{ENTER}", into key-down and key-up events and
 * hands them to the platform in one call. Each character or braced name is resolved through the
 * name table, then the single-character table, then the low byte of its first character. The event
 * list is complete before anything is sent, so a group that cannot be read presses nothing.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "keys/keys.h"
#include "myfunc/myfunc.h"

namespace jwkeys {

const KeyName KeyNames[31] = {
    {u"F1", 112},  {u"F2", 113},   {u"F3", 114},    {u"F4", 115},    {u"F5", 116},
    {u"F6", 117},  {u"F7", 118},   {u"F8", 119},    {u"F9", 120},    {u"F10", 121},
    {u"F11", 122}, {u"F12", 123},  {u"INSERT", 45}, {u"DELETE", 46}, {u"HOME", 36},
    {u"END", 35},  {u"PGUP", 33},  {u"PGDN", 34},   {u"TAB", 9},     {u"ENTER", 13},
    {u"BKSP", 8},  {u"PRTSC", 44}, {u"SHIFT", 16},  {u"SPACE", 32},  {u"SPC", 32},
    {u"LEFT", 37}, {u"UP", 38},    {u"RIGHT", 39},  {u"DOWN", 40},   {u"ESCAPE", 27},
    {u"ESC", 27},
};

namespace {

constexpr std::uint8_t kVkControl = 17;
constexpr std::uint8_t kVkMenu = 18;
constexpr std::uint8_t kVkShift = 16;

constexpr unsigned kHeldCtrl = 1;
constexpr unsigned kHeldAlt = 2;
constexpr unsigned kHeldShift = 4;

struct SingleCharName {
  char16_t name;
  std::uint8_t code;
};

// Consulted only after KeyNames has no match.
constexpr SingleCharName kSingleCharNames[] = {
    {u'^', kVkControl}, {u'@', kVkMenu}, {u'~', kVkShift}, {u' ', 32},  {u'*', 106},
    {u'+', 107},        {u',', 188},     {u'-', 109},      {u'.', 110}, {u'/', 111},
};

bool LookupSingleCharName(const std::u16string& name, std::uint8_t* code) {
  if (name.size() != 1) return false;
  for (const SingleCharName& entry : kSingleCharNames) {
    if (entry.name == name[0]) {
      *code = entry.code;
      return true;
    }
  }
  return false;
}

// Compares the text, not the key code: {SHIFT} also yields 16 but returns 0 here, so it is pressed
// and released like an ordinary key.
unsigned ModifierFlag(const std::u16string& name) {
  if (name == u"^") return kHeldCtrl;
  if (name == u"@") return kHeldAlt;
  if (name == u"~") return kHeldShift;
  return 0;
}

}  // namespace

bool LookupKeyName(Platform& platform, const std::u16string& name, std::uint8_t* code) {
  const std::u16string upper = TextUpper(platform, name);
  for (const KeyName& entry : KeyNames) {
    if (upper == entry.name) {
      *code = entry.code;
      return true;
    }
  }
  return false;
}

void KeySender::ReleaseModifiers(unsigned flags, std::vector<KeyStroke>* events) {
  if ((flags & kHeldCtrl) != 0) events->push_back({kVkControl, true});
  if ((flags & kHeldAlt) != 0) events->push_back({kVkMenu, true});
  if ((flags & kHeldShift) != 0) events->push_back({kVkShift, true});
}

GroupOutcome KeySender::KeyGroupEvents(const std::u16string& group,
                                       std::vector<KeyStroke>* events) {
  const std::int32_t n = TextLength(group);
  std::int32_t i = 0;
  std::uint8_t code = 0;
  unsigned held = 0;
  events->clear();
  while (i < n) {
    std::u16string name = TextUpper(platform_, TextMid(group, i, 1));
    if (name == u"{") {
      name.clear();
      ++i;
      // A missing closing brace is tolerated: the name then runs to the end of the group.
      while (i < n && group[static_cast<std::size_t>(i)] != u'}') {
        name += TextUpper(platform_, TextMid(group, i, 1));
        ++i;
      }
    }
    if (!LookupKeyName(platform_, name, &code) && !LookupSingleCharName(name, &code)) {
      if (name.empty()) return {.kind = GroupOutcome::Kind::kEmptyName};
      // Only the first character counts: {F13} is in neither table and gives F, 70, while あ
      // (U+3042) gives 0x42, 66.
      code = static_cast<std::uint8_t>(name[0] & 0xFF);
      if (const RefusedKey* refused = RefusedFallbackKey(code)) {
        return {.kind = GroupOutcome::Kind::kRefusedKey,
                .character = name[0],
                .code = code,
                .refused = refused};
      }
    }
    events->push_back({code, false});
    if (const unsigned flag = ModifierFlag(name); flag != 0) {
      // A repeated modifier sets the same bit, so "^^" presses Ctrl twice but adds one release for
      // it.
      held |= flag;
    } else {
      events->push_back({code, true});
      // Modifiers last for one key only: in "^ab" Ctrl comes up before b goes down.
      ReleaseModifiers(held, events);
      held = 0;
    }
    ++i;
  }
  // The last key gets one more key-up, before modifiers still held are released: "{^}" gives d17
  // u17 u17. An empty group yields just a key-up of code 0.
  events->push_back({code, true});
  ReleaseModifiers(held, events);
  return {};
}

GroupOutcome KeySender::SendEvents(const std::vector<KeyStroke>& events) {
  const std::size_t taken = platform_.SendKeyEvents(events);
  if (taken >= events.size()) return {};
  // The part that went in may have pressed keys without their key-ups: a
  // Ctrl left down would stay down for the user.
  std::vector<std::uint8_t> down;
  for (std::size_t k = 0; k < taken; ++k) {
    // Erasing first keeps each code at most once, placed by its latest press; a key-up simply
    // drops it.
    std::erase(down, events[k].code);
    if (!events[k].up) down.push_back(events[k].code);
  }
  std::vector<KeyStroke> release;
  for (auto it = down.rbegin(); it != down.rend(); ++it) release.push_back({*it, true});
  if (!release.empty()) platform_.SendKeyEvents(release);
  return {.kind = GroupOutcome::Kind::kNotInserted};
}

bool KeySender::SendKeyGroup(const std::u16string& group) {
  std::vector<KeyStroke> events;
  return KeyGroupEvents(group, &events).sent() && SendEvents(events).sent();
}

}  // namespace jwkeys
