#include "tools/jwc/args.h"

#include <gtest/gtest.h>

namespace jwkeys {
namespace {

const std::vector<OptionSpec> kSpecs = {{"wait", true}, {"polylines", false}};

TEST(JwcArgsTest, SplitsOptionsFromPositionals) {
  struct Case {
    std::vector<std::u16string> args;
    std::map<std::string, std::u16string> options;
    std::vector<std::u16string> positional;
  };
  const Case cases[] = {
      {{u"--wait", u"0.5", u"^c"}, {{"wait", u"0.5"}}, {u"^c"}},
      {{u"--wait=abc", u"x"}, {{"wait", u"abc"}}, {u"x"}},
      {{u"a", u"--polylines", u"b"}, {{"polylines", u""}}, {u"a", u"b"}},
      {{u"--wait", u"1", u"--wait", u"2", u"s"}, {{"wait", u"2"}}, {u"s"}},
      // "--" ends the options: what follows is taken as it is.
      {{u"--", u"--wait", u"-x"}, {}, {u"--wait", u"-x"}},
      // A lone "-" is the minus key, not an option.
      {{u"-"}, {}, {u"-"}},
      {{u"--wait", u"--", u"s"}, {{"wait", u"--"}}, {u"s"}},
  };
  for (const Case& c : cases) {
    ParsedArgs p = ParseArgs(c.args, kSpecs);
    EXPECT_EQ(p.error.en, "");
    EXPECT_EQ(p.options, c.options);
    EXPECT_EQ(p.positional, c.positional);
    EXPECT_FALSE(p.help);
  }
  EXPECT_EQ(ParseArgs({u"--wait", u"1", u"x", u"--wait=2"}, kSpecs).all["wait"],
            (std::vector<std::u16string>{u"1", u"2"}));
  EXPECT_TRUE(ParseArgs({u"x", u"--help"}, kSpecs).help);
  EXPECT_TRUE(ParseArgs({u"-h"}, kSpecs).help);
  EXPECT_FALSE(ParseArgs({u"--", u"--help"}, kSpecs).help);
  // The Windows way of asking; after "--" it is a script like any other.
  EXPECT_TRUE(ParseArgs({u"/?"}, kSpecs).help);
  EXPECT_EQ(ParseArgs({u"--", u"/?"}, kSpecs).positional, std::vector<std::u16string>{u"/?"});
}

TEST(JwcArgsTest, NamesTheOptionThatIsWrong) {
  const std::pair<std::vector<std::u16string>, std::string> cases[] = {
      {{u"--colour", u"x"}, "unknown option --colour"},
      {{u"-x"}, "unknown option -x"},
      {{u"s", u"--wait"}, "option --wait needs a value"},
      {{u"--polylines=1"}, "option --polylines takes no value"},
  };
  for (const auto& [args, error] : cases) EXPECT_EQ(ParseArgs(args, kSpecs).error.en, error);
}

TEST(JwcArgsTest, OverridesAreEightWholeNumbers) {
  auto all = ParseOverrides(u"-1,2,+3,0,-1,-1,8,16777215");
  ASSERT_TRUE(all.has_value());
  EXPECT_EQ(*all, (std::array<std::int32_t, 8>{-1, 2, 3, 0, -1, -1, 8, 16777215}));
  EXPECT_EQ((*ParseOverrides(u"-2147483648,0,0,0,0,0,0,2147483647"))[0], INT32_MIN);
  for (std::u16string_view bad :
       {u"", u"1,2,3,4,5,6,7", u"1,2,3,4,5,6,7,8,9", u"1,2,3,4,5,6,7,", u"1,2,3,4,5,6,7,x",
        u"1,2,3,4,5,6,7,1.5", u"1,2,3,4,5,6,7,8 9", u"1,2,3,4,5,6,7,2147483648",
        u"1,2,3,4,5,6,7,+-8", u"1,,3,4,5,6,7,8", u"1,2,3,4,5,6,7,-2147483649"}) {
    EXPECT_FALSE(ParseOverrides(bad).has_value()) << std::string(bad.begin(), bad.end());
  }
}

// A one-letter form stands for its long option, with the value apart or
// joined; other single letters stay unknown.
TEST(JwcArgsTest, ShortFormsOfAnOption) {
  const std::vector<OptionSpec> specs = {{"jobs", true, u'j'}};
  for (const std::vector<std::u16string>& args :
       {std::vector<std::u16string>{u"-j", u"4", u"x"}, {u"-j4", u"x"}, {u"--jobs=4", u"x"}}) {
    ParsedArgs p = ParseArgs(args, specs);
    EXPECT_EQ(p.error.en, "");
    EXPECT_EQ(p.options["jobs"], u"4");
    EXPECT_EQ(p.positional, std::vector<std::u16string>{u"x"});
  }
  EXPECT_EQ(ParseArgs({u"-k"}, specs).error.en, "unknown option -k");
  EXPECT_EQ(ParseArgs({u"-j"}, specs).error.en, "option --jobs needs a value");
  EXPECT_EQ(ParseArgs({u"--", u"-j4"}, specs).positional, std::vector<std::u16string>{u"-j4"});
}

TEST(JwcArgsTest, TakesTheLanguageFromAnyPlaceBeforeTheEndOfOptions) {
  struct Case {
    std::vector<std::u16string> args;
    std::optional<Lang> lang;
    std::vector<std::u16string> rest;
    bool error;
  };
  const Case cases[] = {
      {{u"--lang", u"ja", u"info", u"x"}, Lang::kJapanese, {u"info", u"x"}, false},
      {{u"info", u"--lang=en", u"x"}, Lang::kEnglish, {u"info", u"x"}, false},
      {{u"keys", u"--lang", u"en", u"--lang", u"ja"}, Lang::kJapanese, {u"keys"}, false},
      // After "--" it is a script, not an option.
      {{u"keys", u"--", u"--lang", u"ja"}, std::nullopt, {u"keys", u"--", u"--lang", u"ja"}, false},
      {{u"info", u"--lang", u"fr"}, std::nullopt, {u"info"}, true},
      {{u"info", u"--lang"}, std::nullopt, {u"info"}, true},
  };
  for (const Case& c : cases) {
    std::vector<std::u16string> args = c.args;
    std::optional<Lang> lang;
    Message error = TakeLangOption(args, &lang);
    EXPECT_EQ(lang, c.lang);
    EXPECT_EQ(args, c.rest);
    EXPECT_EQ(!error.empty(), c.error) << error.en;
  }
}

}  // namespace
}  // namespace jwkeys
