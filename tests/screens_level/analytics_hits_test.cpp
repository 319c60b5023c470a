// Each build of these four screens sends one hit naming the screen, to a real server on 127.0.0.1.
#include "screens_support.h"
#include "test_server.h"

#include "dressup/Dressup_Playarea.h"
#include "makeover/Makeover_Playarea.h"
#include "screens/Character_Selection_Screen.h"
#include "screens/Level_Screen.h"
#include "shell/GoogleAnalytics.h"

#include "pw/http.h"

#include <gtest/gtest.h>

using screens_test::Screens;

namespace {

class ScreenHits : public ::testing::Test {
 protected:
  void SetUp() override { AnalyticsSettings::current() = {server_.url("/collect"), "UA-77", "com.pommelwick.game"}; }
  void TearDown() override { AnalyticsSettings::current() = saved_; }
  // The cd values of the requests the server has seen.
  std::vector<std::string> screens_hit() const {
    std::vector<std::string> out;
    for (const std::string& head : server_.requests()) {
      auto at = head.find("&cd=");
      if (at == std::string::npos) continue;
      out.push_back(head.substr(at + 4, head.find('&', at + 4) - at - 4));
    }
    return out;
  }
  pw::testing::TestServer server_;
  AnalyticsSettings saved_ = AnalyticsSettings::current();
};

TEST_F(ScreenHits, TheLevelScreenOnAPhoneWindowSendsItsNameAndSize) {
  Screens t({1080, 1920});
  t.run.boot(Level_Screen::scene());
  game_test::wait_for_http(t.run);
  auto reqs = server_.requests();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0].rfind("GET /collect?v=1&ul=en-us&t=appview&sr=1080x1920&an=Pommelwick&a=448166238&tid=UA-77"
                          "&aid=com.pommelwick.game&cid=PommelwickUA-77&_u=.sB&av=1.0.0&_v=ma1b3&cd=Level_Screen"
                          "&qt=2500&z=185 HTTP/1.1",
                          0),
            0u)
      << reqs[0];
}

TEST_F(ScreenHits, EveryBuildSendsOneHitWithItsOwnName) {
  Screens t;
  // Character screen, the dog's page turn to the makeover, its back key, a kid, the level screen,
  // DressUp, and the back key to the level screen again: each screen built is one hit.
  t.run.boot(Character_Selection_Screen::scene());
  t.run.seconds(3.5);
  t.tap_item(106);
  t.run.seconds(2);
  ASSERT_EQ(t.screen(), "Makeover_Playarea");
  t.run.back_key();
  t.run.seconds(3.5);
  ASSERT_EQ(t.screen(), "Character_Selection_Screen");
  t.tap_item(102);
  t.run.seconds(3.5);
  ASSERT_EQ(t.screen(), "Level_Screen");
  t.tap_item(102);
  t.run.seconds(1.5);
  ASSERT_EQ(t.screen(), "Dressup_Playarea");
  t.run.back_key();
  t.run.frames(1);
  game_test::wait_for_http(t.run);
  EXPECT_EQ(screens_hit(), (std::vector<std::string>{"Character_Selection_Screen", "Makeover_Playarea",
                                                     "Character_Selection_Screen", "Level_Screen",
                                                     "Dressup_Playarea", "Level_Screen"}));
  EXPECT_EQ(t.run.events("http").size(), 12u) << "one send and one done each";
}

}  // namespace
