// What only the POSIX side does: the locale comes from the environment, ICU
// maps letters beyond the BMP, and there is no desktop.
#include <gtest/gtest.h>
#include <locale.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "platform/system_platform.h"

namespace jwkeys {
namespace {

// Sets LC_ALL for the life of the object.
class ScopedLcAll {
 public:
  explicit ScopedLcAll(const char* value) {
    const char* old = getenv("LC_ALL");
    had_old_ = old != nullptr;
    if (had_old_) old_ = old;
    setenv("LC_ALL", value, 1);
  }
  ~ScopedLcAll() {
    if (had_old_) {
      setenv("LC_ALL", old_.c_str(), 1);
    } else {
      unsetenv("LC_ALL");
    }
  }

 private:
  bool had_old_ = false;
  std::string old_;
};

bool LocaleInstalled(const char* name) {
  locale_t loc = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(0));
  if (loc == static_cast<locale_t>(0)) return false;
  freelocale(loc);
  return true;
}

TEST(PosixPlatform, DecimalSymbolFollowsTheUserLocale) {
  auto platform = MakeSystemPlatform();
  {
    ScopedLcAll c("C");
    EXPECT_EQ(platform->DecimalSymbol(), u'.');
  }
  {
    ScopedLcAll bogus("xx_NOWHERE.UTF-8");
    EXPECT_EQ(platform->DecimalSymbol(), u'.');
  }
  if (!LocaleInstalled("de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  ScopedLcAll german("de_DE.UTF-8");
  EXPECT_EQ(platform->DecimalSymbol(), u',');
  EXPECT_EQ(setlocale(LC_NUMERIC, nullptr), std::string("C"));  // process locale untouched
}

TEST(PosixPlatform, UpperCaseMapsPairsAsOneCharacter) {
  auto platform = MakeSystemPlatform();
  EXPECT_EQ(platform->UpperCase(u"\U00010428x"), u"\U00010400X");  // Deseret
}

TEST(PosixPlatform, HasNoDesktop) {
  auto platform = MakeSystemPlatform();
  int visited = 0;
  platform->EnumTopLevelWindows([&](WindowId) { return ++visited, true; });
  EXPECT_EQ(visited, 0);
  EXPECT_FALSE(platform->EscapeDown());
  EXPECT_EQ(platform->SendKeyEvents({{65, false}, {65, true}}), 0u);
  EXPECT_FALSE(platform->ModifierKeysDown());
  platform->SetClipboardText(u"kept in memory");
}

}  // namespace
}  // namespace jwkeys
