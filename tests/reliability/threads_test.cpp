// Play with other threads at work, as on a phone: the host's calls (scale text, advertisement
// available, video shown) arrive from a thread of their own while the render thread plays the
// front tour and chooses a language; every screen sends its analytics hit to a real server on
// 127.0.0.1 through the HTTP worker; the settings store is written from both. A phone's touches
// arrive on its UI thread while frames run on the GL thread. And the engine's mixer is pulled by an
// audio thread, as a sound card or the phone's audio track pulls it, while the render thread plays
// a makeover. Built with ThreadSanitizer (PW_TSAN) this must run without a report.
#include "script_player.h"
#include "test_server.h"

#include "game_entry.h"
#include "shell/GoogleAnalytics.h"

#include "pw/application.h"
#include "pw/audio.h"
#include "pw/director.h"
#include "pw/http.h"
#include "pw/mixer.h"
#include "pw/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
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

// The director's input queue is the one thing the UI thread shares with the GL thread: touches
// stream in while frames run, the game goes to the background and back (which empties the queue)
// in between, and a tap from the UI thread opens the title screen.
TEST(Threads, TouchesFromTheUiThreadWhileFramesRun) {
  game_test::Game game;
  game.launch();
  pw::Director& d = pw::Director::shared();
  std::atomic<int> frames{0};
  std::atomic<bool> playing{true}, streaming{true}, ui_done{false};
  auto after_frames = [&](int n) {
    const int until = frames.load() + n;
    while (frames.load() < until && playing.load()) std::this_thread::yield();
  };
  std::thread ui([&] {
    // Touches on the splash's empty top corner, some lost in the background; the last one ends,
    // so that no finger is left down when the play picture is tapped.
    for (int i = 0; i < 399 && playing.load(); ++i) {
      const pw::InputKind kinds[] = {pw::InputKind::touch_began, pw::InputKind::touch_moved,
                                     pw::InputKind::touch_ended};
      d.queue_input({kinds[i % 3], 1, {20.0f + static_cast<float>(i % 7), 20.0f}, 0});
      if (i % 3 == 2) d.queue_input({pw::InputKind::back_key, 0, {}, 0});
      if (i % 25 == 0) after_frames(1);
    }
    streaming = false;
    after_frames(40);
    // The splash's play picture, down and up at least a frame apart (a frame under way when the
    // finger comes down may have taken its input already).
    const pw::Vec2 play = game.run.to_view({398, 236});
    d.queue_input({pw::InputKind::touch_began, 0, play, 0});
    after_frames(2);
    d.queue_input({pw::InputKind::touch_ended, 0, play, 0});
    ui_done = true;
  });
  // Frames until the title shows, or 120 after the UI thread is done; on a busy machine the UI thread
  // may wait long for its turn, so the bound is the clock's.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (int i = 0, after = 0;
       game.screen() != "Main_Screen" && after < 120 && std::chrono::steady_clock::now() < deadline; ++i) {
    if (ui_done.load()) ++after;
    if (i % 50 == 10 && streaming.load()) pw::Application::shared()->entered_background();
    if (i % 50 == 12) pw::Application::shared()->entering_foreground();
    game.run.frames(1);
    frames.fetch_add(1);
    std::this_thread::yield();
  }
  playing = false;
  ui.join();
  EXPECT_EQ(game.screen(), "Main_Screen");
}

TEST(Threads, AnAudioThreadPullsTheMixerWhileAMakeoverPlays) {
  game_test::Game game;
  auto device = std::make_unique<pw::MixingAudioDevice>();
  pw::Mixer& mixer = device->mixer();
  pw::Audio::shared().set_device(std::move(device));
  std::atomic<bool> playing{true};
  std::atomic<int> loudest{0};
  std::atomic<long> pulled{0};
  std::thread audio([&] {
    std::vector<std::int16_t> block(1024 * 2);
    while (playing.load()) {
      mixer.mix(block.data(), 1024);
      int peak = 0;
      for (std::int16_t s : block) peak = std::max(peak, std::abs(int{s}));
      loudest = std::max(loudest.load(), peak);
      pulled += 1024;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  game.launch();
  reliability::ScriptPlayer player(game);
  player.play(parse_script(game_test::read_text(std::string(PW_SCRIPTS_DIR) + "/makeover_child1.txt"), "makeover"));
  playing = false;
  audio.join();
  EXPECT_EQ(game.screen(), "Level_Screen");
  EXPECT_GT(pulled.load(), 44100);
  EXPECT_GT(loudest.load(), 3000) << "the lines and the music were heard";
  EXPECT_LT(loudest.load(), 32767) << "and nothing clipped";
}

}  // namespace
