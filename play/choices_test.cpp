#include "play/choices.h"

#include <gtest/gtest.h>

#include "platform/system_platform.h"
#include "play/play.h"

namespace jwkeys {
namespace {

// A continuous pick takes the points left, at most N, numbered on from the
// picks before it; the entity picks keep their number and mark.
TEST(PlayChoicesTest, ContinuousPicksTakeThePointsLeft) {
  std::unique_ptr<Platform> system = MakeSystemPlatform();
  const BatFile bat = ReadBatFile(
      "REM t\r\nREM #jw\r\nREM #1 first\r\nREM #2ln a line\r\nREM #3#\r\nREM #e\r\n", *system);
  PlayRequest request;
  request.points = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}};
  Choices choices(request);
  BatChoices out;
  PlayNote error;
  ASSERT_TRUE(choices.TakeFor(bat, PlanFor(bat, 0), 0, u"t.bat", &out, &error)) << error.en;
  ASSERT_EQ(out.picks.size(), 5u);
  EXPECT_EQ(out.picks[0].number, 1);
  EXPECT_EQ(out.picks[1].number, 2);
  EXPECT_EQ(out.picks[1].mark, u"ln");
  EXPECT_EQ(out.picks[2].number, 3);
  EXPECT_EQ(out.picks[4].number, 5);
  EXPECT_EQ(out.shown[1].first, u"#2ln a line");
  EXPECT_EQ(choices.PointsLeft(), 0u);
  // #3# takes three at most; two are left over for the next BAT.
  request.points.resize(7, {9, 9});
  Choices more(request);
  BatChoices out2;
  ASSERT_TRUE(more.TakeFor(bat, PlanFor(bat, 0), 0, u"t.bat", &out2, &error));
  EXPECT_EQ(out2.picks.size(), 5u);
  EXPECT_EQ(more.PointsLeft(), 2u);
}

}  // namespace
}  // namespace jwkeys
