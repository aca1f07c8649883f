#include <cstdint>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "keys/keys.h"
#include "myfunc/myfunc.h"
#include "platform/fake/failing_platform.h"
#include "platform/fake/recording_platform.h"

namespace jwkeys {
namespace {

struct GroupCase {
  std::u16string group;
  bool ok;
  std::string events;
};

TEST(SendKeyGroupTest, EventsOfGroups) {
  const GroupCase cases[] = {
      {u"a", true, "d65 u65 u65"},
      {u"A", true, "d65 u65 u65"},
      {u"^c", true, "d17 d67 u67 u17 u67"},
      {u"^@~{F1}", true, "d17 d18 d16 d112 u112 u17 u18 u16 u112"},
      {u"~@x", true, "d16 d18 d88 u88 u18 u16 u88"},
      {u"{ENTER}", true, "d13 u13 u13"},
      {u"{tab}", true, "d9 u9 u9"},
      {u"{^}", true, "d17 u17 u17"},
      {u"{@}", true, "d18 u18 u18"},
      {u"^^^^", true, "d17 d17 d17 d17 u17 u17"},
      {u"^V", true, "d17 d86 u86 u17 u86"},
      {std::u16string(u"^\0", 2), true, "d17 d0 u0 u17 u0"},
      {std::u16string(u"{TAB\0", 5), true, "d84 u84 u84"},
      {u"{-5}", true, "d45 u45 u45"},
      {u"^{TAB}", true, "d17 d9 u9 u17 u9"},
      {u"{SPACE}", true, "d32 u32 u32"},
      {u"{SPC}", true, "d32 u32 u32"},
      {u" ", true, "d32 u32 u32"},
      {u"{ESC}", true, "d27 u27 u27"},
      {u"{ESCAPE}", true, "d27 u27 u27"},
      {u"{esc}", true, "d27 u27 u27"},
      {u"{F13}", true, "d70 u70 u70"},
      {u"+", true, "d107 u107 u107"},
      {u",", true, "d188 u188 u188"},
      {u"!", true, "d33 u33 u33"},
      {u"あ", true, "d66 u66 u66"},
      // SHIFT by name is an ordinary key and holds nothing.
      {u"{SHIFT}a", true, "d16 u16 d65 u65 u65"},
      // Ctrl and Shift written in reverse order still come up Ctrl first.
      {u"~^a", true, "d16 d17 d65 u65 u17 u16 u65"},
      {u"", true, "u0"},
      {u"{}", false, ""},
      // A group that breaks off sends none of its events: no Ctrl is
      // pressed for nothing, none is left held down.
      {u"^{}", false, ""},
      {u"a{}", false, ""},
  };
  for (const GroupCase& c : cases) {
    RecordingPlatform fake;
    KeySender sender(fake);
    SCOPED_TRACE(ToUtf8(c.group));
    EXPECT_EQ(sender.SendKeyGroup(c.group), c.ok);
    EXPECT_EQ(KeyEventText(fake.keys_sent), c.events);
    // The whole group in one call, so that no other input lands inside it.
    EXPECT_EQ(fake.key_batches,
              c.ok ? std::vector<std::size_t>{fake.keys_sent.size()} : std::vector<std::size_t>{});
  }
}

// Every name of braces and every single-character key with its Windows
// virtual-key code, as the documented tables give them: a group of one such
// key is one key-down and two key-ups of that code.
TEST(SendKeyGroupTest, EveryKeyNameAndItsCode) {
  const struct {
    std::u16string group;
    int code;
  } cases[] = {
      {u"{F1}", 112},
      {u"{F2}", 113},
      {u"{F3}", 114},
      {u"{F4}", 115},
      {u"{F5}", 116},
      {u"{F6}", 117},
      {u"{F7}", 118},
      {u"{F8}", 119},
      {u"{F9}", 120},
      {u"{F10}", 121},
      {u"{F11}", 122},
      {u"{F12}", 123},
      {u"{INSERT}", 45},
      {u"{DELETE}", 46},
      {u"{HOME}", 36},
      {u"{END}", 35},
      {u"{PGUP}", 33},
      {u"{PGDN}", 34},
      {u"{TAB}", 9},
      {u"{ENTER}", 13},
      {u"{BKSP}", 8},
      {u"{PRTSC}", 44},
      {u"{SHIFT}", 16},
      {u"{SPACE}", 32},
      {u"{SPC}", 32},
      {u"{LEFT}", 37},
      {u"{UP}", 38},
      {u"{RIGHT}", 39},
      {u"{DOWN}", 40},
      {u"{ESCAPE}", 27},
      {u"{ESC}", 27},
      // Single characters, alone and in braces.
      {u"{^}", 17},
      {u"{@}", 18},
      {u"{~}", 16},
      {u" ", 32},
      {u"{ }", 32},
      {u"*", 106},
      {u"{*}", 106},
      {u"+", 107},
      {u"{+}", 107},
      {u",", 188},
      {u"{,}", 188},
      {u"-", 109},
      {u"{-}", 109},
      {u".", 110},
      {u"{.}", 110},
      {u"/", 111},
      {u"{/}", 111},
      // Letters (either case) and digits are their own codes.
      {u"a", 65},
      {u"Z", 90},
      {u"m", 77},
      {u"0", 48},
      {u"9", 57},
      {u"{q}", 81},
      {u"{7}", 55},
  };
  for (const auto& c : cases) {
    RecordingPlatform fake;
    KeySender sender(fake);
    SCOPED_TRACE(ToUtf8(c.group));
    EXPECT_TRUE(sender.SendKeyGroup(c.group));
    const std::string code = std::to_string(c.code);
    EXPECT_EQ(KeyEventText(fake.keys_sent), "d" + code + " u" + code + " u" + code);
  }
}

TEST(SendKeyGroupTest, ReleaseModifiersInFixedOrder) {
  std::vector<KeyStroke> events;
  KeySender::ReleaseModifiers(7, &events);
  KeySender::ReleaseModifiers(6, &events);
  KeySender::ReleaseModifiers(0, &events);
  EXPECT_EQ(KeyEventText(events), "u17 u18 u16 u18 u16");
}

// The system takes only the first events of a group (input blocked part of
// the way): the group fails, and every key the part pressed without its
// key-up is released again, last pressed first.
TEST(SendKeyGroupTest, GroupTakenOnlyInPartLeavesNoKeyDown) {
  const struct {
    std::u16string group;
    std::size_t taken;
    std::string events;  // the part taken, then the releases
  } cases[] = {
      {u"^@x", 0, ""},
      {u"^@x", 1, "d17 u17"},
      {u"^@x", 2, "d17 d18 u18 u17"},
      {u"^@x", 3, "d17 d18 d88 u88 u18 u17"},
      {u"^@x", 4, "d17 d18 d88 u88 u18 u17"},
      {u"^@x", 6, "d17 d18 d88 u88 u17 u18"},
      {u"a", 2, "d65 u65"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.group) + " " + std::to_string(c.taken));
    RecordingPlatform fake;
    FailingPlatform failing(fake);
    failing.InsertOnly(c.taken, 1);
    KeySender sender(failing);
    EXPECT_FALSE(sender.SendKeyGroup(c.group));
    EXPECT_EQ(KeyEventText(fake.keys_sent), c.events);
  }
}

TEST(SendKeyGroupTest, FailingCaseMappingSendsNothingAndIsRaised) {
  RecordingPlatform fake;
  FailingPlatform failing(fake);
  // "^" and "@" are upper-cased twice each (the character, then the name
  // looked up); the fifth call, for "x", fails.
  failing.FailUpperCase(/*succeed_first=*/4, /*times=*/1);
  KeySender sender(failing);
  EXPECT_THROW(sender.SendKeyGroup(u"^@x"), PlatformError);
  EXPECT_EQ(failing.failed_upper_cases, 1);
  EXPECT_EQ(KeyEventText(fake.keys_sent), "");
}

TEST(LookupKeyNameTest, TableAndMisses) {
  RecordingPlatform fake;
  ASSERT_EQ(std::size(KeyNames), 31u);
  EXPECT_EQ(std::u16string(KeyNames[0].name), u"F1");
  EXPECT_EQ(std::u16string(KeyNames[30].name), u"ESC");

  std::uint8_t code = 200;
  EXPECT_TRUE(LookupKeyName(fake, u"pgdn", &code));
  EXPECT_EQ(code, 34);
  EXPECT_TRUE(LookupKeyName(fake, u"BkSp", &code));
  EXPECT_EQ(code, 8);

  code = 200;
  for (const char16_t* miss : {u"", u"^", u"F13", u"ENTER ", u"RETURN"}) {
    EXPECT_FALSE(LookupKeyName(fake, miss, &code));
    EXPECT_EQ(code, 200);
  }
}

}  // namespace
}  // namespace jwkeys
