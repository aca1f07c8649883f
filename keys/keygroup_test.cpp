#include <cstdint>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "keys/keys.h"
#include "myfunc/myfunc.h"
#include "platform/fake/fake_platform.h"

namespace jwkeys {
namespace {

// "↓17 ↓67 ↑67 ↑17 ↑67": the recorded key events in the notation of the
// user documentation.
std::string Events(const std::vector<RecordedKey>& keys) {
  std::string out;
  for (const RecordedKey& key : keys) {
    if (!out.empty()) out += ' ';
    out += key.up ? "↑" : "↓";
    out += std::to_string(key.code);
  }
  return out;
}

struct GroupCase {
  std::u16string group;
  bool ok;
  std::string events;
};

TEST(SendKeyGroupTest, EventsOfGroups) {
  const GroupCase cases[] = {
      {u"a", true, "↓65 ↑65 ↑65"},
      {u"A", true, "↓65 ↑65 ↑65"},
      {u"^c", true, "↓17 ↓67 ↑67 ↑17 ↑67"},
      {u"^@~{F1}", true, "↓17 ↓18 ↓16 ↓112 ↑112 ↑17 ↑18 ↑16 ↑112"},
      {u"~@x", true, "↓16 ↓18 ↓88 ↑88 ↑18 ↑16 ↑88"},
      {u"{ENTER}", true, "↓13 ↑13 ↑13"},
      {u"{tab}", true, "↓9 ↑9 ↑9"},
      {u"{^}", true, "↓17 ↑17 ↑17"},
      {u"{@}", true, "↓18 ↑18 ↑18"},
      {u"^^^^", true, "↓17 ↓17 ↓17 ↓17 ↑17 ↑17"},
      {u"^V", true, "↓17 ↓86 ↑86 ↑17 ↑86"},
      {std::u16string(u"^\0", 2), true, "↓17 ↓0 ↑0 ↑17 ↑0"},
      {std::u16string(u"{TAB\0", 5), true, "↓84 ↑84 ↑84"},
      {u"{-5}", true, "↓45 ↑45 ↑45"},
      {u"^{TAB}", true, "↓17 ↓9 ↑9 ↑17 ↑9"},
      {u"{SPACE}", true, "↓32 ↑32 ↑32"},
      {u"{SPC}", true, "↓32 ↑32 ↑32"},
      {u" ", true, "↓32 ↑32 ↑32"},
      {u"{ESC}", true, "↓27 ↑27 ↑27"},
      {u"{ESCAPE}", true, "↓27 ↑27 ↑27"},
      {u"{esc}", true, "↓27 ↑27 ↑27"},
      {u"{F13}", true, "↓70 ↑70 ↑70"},
      {u"+", true, "↓107 ↑107 ↑107"},
      {u",", true, "↓188 ↑188 ↑188"},
      {u"!", true, "↓33 ↑33 ↑33"},
      {u"あ", true, "↓66 ↑66 ↑66"},
      // SHIFT by name is an ordinary key and holds nothing.
      {u"{SHIFT}a", true, "↓16 ↑16 ↓65 ↑65 ↑65"},
      // Ctrl and Shift written in reverse order still come up Ctrl first.
      {u"~^a", true, "↓16 ↓17 ↓65 ↑65 ↑17 ↑16 ↑65"},
      {u"", true, "↑0"},
      {u"{}", false, ""},
      // A group that breaks off does not leave Ctrl held down.
      {u"^{}", false, "↓17 ↑17"},
      {u"a{}", false, "↓65 ↑65"},
  };
  for (const GroupCase& c : cases) {
    FakePlatform fake;
    KeySender sender(fake);
    SCOPED_TRACE(ToUtf8(c.group));
    EXPECT_EQ(sender.SendKeyGroup(c.group), c.ok);
    EXPECT_EQ(Events(fake.keys_sent), c.events);
  }
}

TEST(SendKeyGroupTest, ReleaseModifiersInFixedOrder) {
  FakePlatform fake;
  KeySender sender(fake);
  sender.ReleaseModifiers(7);
  sender.ReleaseModifiers(6);
  sender.ReleaseModifiers(0);
  EXPECT_EQ(Events(fake.keys_sent), "↑17 ↑18 ↑16 ↑18 ↑16");
}

// Upper-casing fails for the letter x.
class XFailsPlatform : public FakePlatform {
 public:
  std::u16string UpperCase(std::u16string_view s) override {
    if (s == u"x") throw PlatformError("upper-casing failed");
    return FakePlatform::UpperCase(s);
  }
};

TEST(SendKeyGroupTest, FailingCaseMappingReleasesHeldModifiersAndIsRaised) {
  XFailsPlatform fake;
  KeySender sender(fake);
  EXPECT_THROW(sender.SendKeyGroup(u"^@x"), PlatformError);
  EXPECT_EQ(Events(fake.keys_sent), "↓17 ↓18 ↑17 ↑18");
}

TEST(LookupKeyNameTest, TableAndMisses) {
  FakePlatform fake;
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
