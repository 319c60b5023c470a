// The usage hit: its exact URL, and what the answer of a real server on 127.0.0.1 leads to.
#include "shell/GoogleAnalytics.h"
#include "game_support.h"
#include "test_server.h"

#include "pw/http.h"
#include "pw/log.h"

#include <gtest/gtest.h>

namespace {

// hit_url takes the settings as an argument, so this needs neither a server nor a running game.
// The cid is the app name followed directly by the tracking id: Pommelwick and UA-123-4 give
// PommelwickUA-123-4.
TEST(Analytics, TheHitSpellsEveryFieldInOrder) {
  AnalyticsSettings s{"http://collector.test/collect", "UA-123-4", "com.pommelwick.game"};
  EXPECT_EQ(GoogleAnalytics::hit_url(s, "Level_Screen", 1080, 1920),
            "http://collector.test/collect?v=1&ul=en-us&t=appview&sr=1080x1920&an=Pommelwick&a=448166238"
            "&tid=UA-123-4&aid=com.pommelwick.game&cid=PommelwickUA-123-4&_u=.sB&av=1.0.0&_v=ma1b3"
            "&cd=Level_Screen&qt=2500&z=185");
  // Configured values cannot add fields of their own.
  AnalyticsSettings odd{"http://c.test/collect", "UA-1&cd=x", "a b"};
  std::string url = GoogleAnalytics::hit_url(odd, "Main_Screen", 10, 20);
  // Escaping turns & into %26, = into %3D and a space into %20. The cid repeats the tracking id,
  // so it has to be escaped there as well.
  EXPECT_NE(url.find("&tid=UA-1%26cd%3Dx&aid=a%20b&cid=PommelwickUA-1%26cd%3Dx&"), std::string::npos) << url;
}

// Collects log lines for as long as it lives. The listener holds this object's address, so a
// copied or moved Logged would leave it pointing at the wrong one.
struct Logged {
  std::vector<std::string> lines;
  // Declared after lines, so the vector exists before the first line can arrive. Each text is
  // copied because a string_view does not own its characters.
  int id = pw::add_log_listener([this](pw::LogLevel, std::string_view t) { lines.emplace_back(t); });
  ~Logged() { pw::remove_log_listener(id); }
  // Matches a whole line, not a part of one.
  bool has(const std::string& s) const { return std::find(lines.begin(), lines.end(), s) != lines.end(); }
};

class AnalyticsServer : public ::testing::Test {
 protected:
  void TearDown() override { AnalyticsSettings::current() = saved_; }
  // Sends one screen's hit and runs frames until its answer has been handled.
  void hit(const std::string& path) {
    AnalyticsSettings::current() = {server_.url(path), "UA-9", "com.pommelwick.game"};
    pw::HeadlessRun::Options o;
    // The window size is what the hit reports as sr=1080x1920.
    o.window = {1080, 1920};
    pw::HeadlessRun run(o);
    auto scene = pw::Scene::create();
    auto screen = scene->add_child(pw::Layer::create());
    run.boot(scene);
    send_screen_hit(screen, "Level_Screen");
    // The tests read the log as soon as hit() returns, so the answer has to be handled before run
    // goes out of scope.
    game_test::wait_for_http(run);
  }
  pw::testing::TestServer server_;
  // Taken when the fixture is built, before hit() replaces the settings, so TearDown can put them
  // back even after a failed assertion.
  AnalyticsSettings saved_ = AnalyticsSettings::current();
};

TEST_F(AnalyticsServer, A200IsLoggedAsSuccess) {
  Logged log;
  hit("/collect");
  auto reqs = server_.requests();
  ASSERT_EQ(reqs.size(), 1u);
  // rfind from position 0 can match only at the start, so this compares the request line and
  // ignores the headers after it.
  EXPECT_EQ(reqs[0].rfind("GET /collect?v=1&ul=en-us&t=appview&sr=1080x1920&an=Pommelwick&a=448166238&tid=UA-9"
                          "&aid=com.pommelwick.game&cid=PommelwickUA-9&_u=.sB&av=1.0.0&_v=ma1b3&cd=Level_Screen"
                          "&qt=2500&z=185 HTTP/1.1",
                          0),
            0u)
      << reqs[0];
  EXPECT_TRUE(log.has("POST test1 completed"));
  EXPECT_TRUE(log.has("response code: 200"));
  EXPECT_TRUE(log.has("response code: HTTP Status Code: 200, tag = POST test1"));
  EXPECT_TRUE(log.has("Success. Thank You"));
  EXPECT_FALSE(log.has("response failed"));
}

TEST_F(AnalyticsServer, A404LogsBothCodeLinesAndNoSuccess) {
  Logged log;
  hit("/gone");
  EXPECT_TRUE(log.has("response code: 404"));
  EXPECT_TRUE(log.has("response code: HTTP Status Code: 404, tag = POST test1"));
  EXPECT_FALSE(log.has("Success. Thank You"));
  // An answer did arrive, so its code is logged, yet any hope of success ends with this line.
  EXPECT_TRUE(log.has("response failed"));
}

TEST(Analytics, ARefusedConnectionChangesNothingOnScreen) {
  Logged log;
  auto saved = AnalyticsSettings::current();
  // A port nobody listens on: bind one, learn it, close it.
  int port;
  {
    // The inner scope destroys the server before the hit is sent; only the port number outlives
    // it.
    pw::testing::TestServer gone;
    port = gone.port();
  }
  AnalyticsSettings::current() = {"http://127.0.0.1:" + std::to_string(port) + "/collect", "UA-9", "p"};
  pw::HeadlessRun run;
  auto scene = pw::Scene::create();
  auto screen = scene->add_child(pw::Layer::create());
  run.boot(scene);
  send_screen_hit(screen, "Main_Screen");
  // Counted after sending, so the comparison covers only what handling the failure does to the
  // screen.
  std::size_t children = screen->children().size();
  game_test::wait_for_http(run);
  EXPECT_TRUE(log.has("response failed"));
  // No HTTP answer came, so the code stays 0 where the 404 case has a real one.
  EXPECT_TRUE(log.has("response code: 0"));
  EXPECT_EQ(screen->children().size(), children);
  EXPECT_EQ(pw::Director::shared().running_scene(), scene.get());
  AnalyticsSettings::current() = saved;
}

TEST(Analytics, OffWithoutEndpointAndTrackingId) {
  auto saved = AnalyticsSettings::current();
  AnalyticsSettings::current() = {"", "", "p"};
  pw::HeadlessRun run;
  auto scene = pw::Scene::create();
  auto screen = scene->add_child(pw::Layer::create());
  run.boot(scene);
  send_screen_hit(screen, "Main_Screen");
  // Frames run before the check, so a request made by the call has a chance to show up as an
  // event.
  run.frames(2);
  EXPECT_TRUE(run.events("http").empty());
  AnalyticsSettings::current() = saved;
}

}  // namespace
