#include "bat/flow.h"

#include <gtest/gtest.h>

#include "myfunc/myfunc.h"
#include "platform/system_platform.h"

namespace jwkeys {
namespace {

BatFlow Walk(const std::string& text) {
  auto system = MakeSystemPlatform();
  return WalkBat(ReadBatFile(text, *system));
}

// The lines choice `item` ran, as "1 2 5".
std::string Ran(const BatFlow& flow, int item) {
  std::string lines;
  for (const auto& [line, items] : flow.ran) {
    if (items.count(item) != 0) lines += (lines.empty() ? "" : " ") + std::to_string(line);
  }
  return lines;
}

// Each case: a BAT of numbered lines (LF), the choice, the lines cmd runs
// for it, worked out by hand.
TEST(FlowTest, TheLinesCmdRunsForAChoice) {
  const std::string menu = "REM t\nREM #jw\nREM #hm T | a | b | c |\nREM #e\n";  // lines 1-4
  struct Case {
    std::string bat;
    int item;
    std::string ran;
  };
  const Case cases[] = {
      // goto %1 with the item put in; goto :eof ends; labels are found in
      // any case.
      {menu + "goto %1\n:1\necho 1\ngoto :eof\n:2\necho 2\n:3\nexit /b\n", 1, "1 2 3 4 5 6 7 8"},
      {menu + "goto %1\n:1\necho 1\ngoto :eof\n:2\necho 2\n:3\nexit /b\n", 2,
       "1 2 3 4 5 9 10 11 12"},
      {menu + "goto :%~1\n:1\nGOTO Eof\n:2\n", 2, "1 2 3 4 5 8"},
      // goto EXE-%1; a label is looked for below first, then from the top.
      {menu + "goto X-%1\n:X-2\nexit\n:X-1\ngoto x-2\n", 1, "1 2 3 4 5 6 7 8 9"},
      // call and its return; exit (without /b) ends everything.
      {menu + "call :s\nexit\n:s\necho s\nexit /b\n", 1, "1 2 3 4 5 6 7 8 9"},
      {menu + "call :s\nexit\n:s\necho s\nexit\n", 1, "1 2 3 4 5 7 8 9"},
      // both ways of an if, inline and with blocks.
      {menu + "if \"%1\"==\"2\" goto :eof\necho a\n", 1, "1 2 3 4 5 6"},
      {menu + "if errorlevel 1 (\necho a\n) else (\necho b\n)\necho c\n", 1,
       "1 2 3 4 5 6 7 8 9 10"},
      {menu + "if errorlevel 1 (goto a) else (goto b)\n:a\nexit\n:b\n", 1, "1 2 3 4 5 6 7 8"},
      // & runs on, && and || may not; a jump whose label is not known ends
      // that way.
      {menu + "echo x & goto :eof\necho y\n", 1, "1 2 3 4 5"},
      {menu + "find x a || goto :eof\necho y\n", 1, "1 2 3 4 5 6"},
      {menu + "goto %2\necho y\n", 1, "1 2 3 4 5"},
      // A missing label ends the BAT.
      {menu + "GOTO END\necho y\n", 3, "1 2 3 4 5"},
      // A call that calls itself is bounded.
      {menu + ":s\ncall :s\n", 1, "1 2 3 4 5 6"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Ran(Walk(c.bat), c.item), c.ran) << c.bat << "item " << c.item;
  }
}

TEST(FlowTest, WhatTheWalksFind) {
  const std::string bat =
      "REM t\nREM #jw\nREM #hm | a | b | c |\nREM #e\n"  // 1-4
      "goto %1\n:1\necho %2\n:2\ngoto END\n:3\ncall :s %2\nexit /b\n:s\necho %1\n";
  const BatFlow flow = Walk(bat);
  EXPECT_EQ(flow.items, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(flow.missing.size(), 1u);
  EXPECT_EQ(flow.missing[0].line, 9);
  EXPECT_EQ(flow.missing[0].label, u"END");
  EXPECT_EQ(flow.missing[0].items, (std::set<int>{1, 2}));
  EXPECT_FALSE(flow.missing[0].call);
  EXPECT_EQ(flow.item_labels, (std::map<int, std::set<int>>{{1, {6}}, {2, {8}}, {3, {10}}}));
  // Item 1 runs on from ":1" into ":2".
  EXPECT_EQ(flow.run_on.at(8), std::set<int>{1});
  // Inside the call %1 is the call's: line 14 is run, not reached with the
  // BAT's own arguments.
  EXPECT_EQ(flow.ran.at(14), std::set<int>{3});
  EXPECT_EQ(flow.reached.count(14), 0u);
  EXPECT_EQ(flow.reached.at(7), std::set<int>{1});
  EXPECT_FALSE(flow.cut);

  // A BAT without a menu is walked once, as choice 0; %1 there is an
  // option's answer, so "goto %1" leads nowhere known.
  const BatFlow plain = Walk("REM t\nREM #jw\nREM #e\ngoto %1\n:1\n");
  EXPECT_EQ(plain.items, std::vector<int>{0});
  EXPECT_EQ(Ran(plain, 0), "1 2 3 4");
  EXPECT_TRUE(plain.missing.empty());
}

}  // namespace
}  // namespace jwkeys
