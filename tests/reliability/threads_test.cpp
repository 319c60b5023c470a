// Play with other threads at work, as on a phone: the host's calls (scale text, advertisement
// available, video shown) arrive from a thread of their own while the render thread plays the
// front tour and chooses a language; every screen sends its analytics hit to a real server on
// 127.0.0.1 through the HTTP worker; the settings store is written from both. Built with
// ThreadSanitizer (PW_TSAN) this must run without a report.
#include "script_player.h"
#include "test_server.h"

#include "game_entry.h"
#include "shell/GoogleAnalytics.h"

#include "pw/http.h"
#include "pw/settings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace {

TEST(Threads, HostCallsFromASecondThreadDuringPlay) {
  pw::testing::TestServer server;
  const AnalyticsSettings saved = AnalyticsSettings::current();
  AnalyticsSettings::current() = {server.url("/collect"), "UA-5", "com.pommelwick.game"};
  {
    game_test::Game game;
    game.launch();
    reliability::ScriptPlayer player(game);
    std::atomic<bool> playing{true};
    std::atomic<int> host_calls{0};
    std::thread host([&] {
      // Texts that keep the screens at full size, so that the script's taps land where it means.
      const char* texts[] = {"100", "100.9", " 100", "abc", "", "+100"};
      for (int i = 0; playing.load(); ++i) {
        switch (i % 8) {
          case 3: game_entry::host_ad_available(); break;
          case 7: game_entry::host_ad_shown(); break;
          default: game_entry::host_scale(texts[i % std::size(texts)]); break;
        }
        pw::SettingsStore::shared().get_int("MyLanguageCode");
        ++host_calls;
        std::this_thread::sleep_for(std::chrono::microseconds(300));
      }
    });
    player.play(parse_script(game_test::read_text(std::string(PW_SCRIPTS_DIR) + "/front_tour.txt"), "front_tour.txt"));
    // The title's language popup, then French: both keys are saved while the host thread reads them.
    player.play(parse_script("wait 3.2\ntap 597 670\nwait 0.3\ntap 380 740\nwait 1\n", "choose"));
    game_test::wait_for_http(game.run);
    playing = false;
    host.join();
    game_entry::host_scale("100");
    player.play(parse_script("wait 1\n", "settle"));
    EXPECT_GT(host_calls.load(), 10);
    EXPECT_EQ(pw::SettingsStore::shared().get_int("MyLanguageCode", -1), 1);
    EXPECT_GE(server.requests().size(), 5u) << "a hit for each screen shown";
    EXPECT_EQ(game.screen(), "Main_Screen");
  }
  pw::HttpClient::shared().shutdown();
  AnalyticsSettings::current() = saved;
}

}  // namespace
