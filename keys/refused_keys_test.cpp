#include <cstdint>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "keys/keys.h"
#include "myfunc/myfunc.h"
#include "platform/fake/recording_platform.h"

namespace jwkeys {
namespace {

// Characters without a key name whose low byte is a key of the system: the
// group fails and not one of its events is sent, its modifiers neither.
TEST(RefusedKeysTest, CharactersThatWouldPressASystemKeySendNothing) {
  const struct {
    std::u16string group;
    char16_t character;
    std::uint8_t code;  // the low byte, worked out by hand
  } cases[] = {
      {u"_", u'_', 95},      // Sleep
      {u"[", u'[', 91},      // left Windows key
      {u"]", u']', 93},      // Applications key
      {u"シ", u'シ', 183},   // U+30B7: start application 2
      {u"ガ", u'ガ', 172},   // U+30AC: browser Home
      {u"４", u'４', 20},    // U+FF14: Caps Lock
      {u"９", u'９', 25},    // U+FF19: Kanji
      {u"〒", u'〒', 18},    // U+3012: Alt
      {u"、", u'、', 1},     // U+3001: left mouse button
      {u"ゐ", u'ゐ', 144},   // U+3090: Num Lock
      {u"ン", u'ン', 0xF3},  // U+30F3: half-width/full-width (IME)
      {u"ー", u'ー', 0xFC},  // U+30FC: a key of the Japanese IME
      {u"Ｌ", u'Ｌ', 44},    // U+FF2C: Print Screen
      {u"^_", u'_', 95},     // Ctrl is not pressed either
      {u"a{_x}", u'_', 95},  // nor a key before it in the group
      {u"~{[}", u'[', 91},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.group));
    RecordingPlatform fake;
    KeySender sender(fake);
    EXPECT_FALSE(sender.SendKeyGroup(c.group));
    EXPECT_TRUE(fake.keys_sent.empty()) << KeyEventText(fake.keys_sent);
    EXPECT_TRUE(fake.key_batches.empty());

    std::vector<KeyStroke> events;
    const GroupOutcome outcome = sender.KeyGroupEvents(c.group, &events);
    EXPECT_EQ(outcome.kind, GroupOutcome::Kind::kRefusedKey);
    EXPECT_EQ(outcome.character, c.character);
    EXPECT_EQ(outcome.code, c.code);
    ASSERT_NE(outcome.refused, nullptr);
    EXPECT_EQ(outcome.refused, RefusedFallbackKey(c.code));
  }
}

// What the guide documents keeps working, and names reach keys a
// character may not.
TEST(RefusedKeysTest, DocumentedFallbacksAndNamedKeysStillPress) {
  const struct {
    std::u16string group;
    std::string events;
  } cases[] = {
      {u"!", "d33 u33 u33"},        // Page Up
      {u"+", "d107 u107 u107"},     // keypad plus, by its own name
      {u"あ", "d66 u66 u66"},       // U+3042: the B key
      {u"{F13}", "d70 u70 u70"},    // F
      {u"{-5}", "d45 u45 u45"},     // Insert
      {u"{SHIFT}", "d16 u16 u16"},  // Shift by name
      {u"{PRTSC}", "d44 u44 u44"},  // Print Screen by name
      {u"^@~x", "d17 d18 d16 d88 u88 u17 u18 u16 u88"},
      {u"〇", "d7 u7 u7"},  // U+3007: a reserved code, pressing nothing
      {std::u16string(u"^\0", 2), "d17 d0 u0 u17 u0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.group));
    RecordingPlatform fake;
    KeySender sender(fake);
    EXPECT_TRUE(sender.SendKeyGroup(c.group));
    EXPECT_EQ(KeyEventText(fake.keys_sent), c.events);
  }
}

TEST(RefusedKeysTest, LettersDigitsAndTheKeysOfAWindowAreNeverRefused) {
  std::vector<std::uint8_t> allowed = {8, 9, 13, 27, 32, 33, 34, 35, 36, 37, 38, 39, 40, 45, 46};
  for (int c = '0'; c <= '9'; ++c) allowed.push_back(static_cast<std::uint8_t>(c));
  for (int c = 'A'; c <= 'Z'; ++c) allowed.push_back(static_cast<std::uint8_t>(c));
  for (int c = 0x60; c <= 0x87; ++c)
    allowed.push_back(static_cast<std::uint8_t>(c));  // keypad, F1-F24
  for (int c = 0xBA; c <= 0xC0; ++c) allowed.push_back(static_cast<std::uint8_t>(c));  // OEM signs
  for (int c = 0xDB; c <= 0xDF; ++c) allowed.push_back(static_cast<std::uint8_t>(c));
  for (std::uint8_t code : allowed) EXPECT_EQ(RefusedFallbackKey(code), nullptr) << int{code};
}

}  // namespace
}  // namespace jwkeys
