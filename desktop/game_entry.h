#pragma once
// What the desktop program needs of the game: the same entry a phone's renderer calls when its
// surface is created, and the host's calls into the game.
#include <string>

namespace game_entry {

struct AnalyticsConfig {
  std::string endpoint;     // e.g. "http://collector.example/collect"; empty: analytics off
  std::string tracking_id;  // empty: analytics off
  std::string package_id;
};

// Configuration given before the first surface.
void configure_analytics(const AnalyticsConfig& config);
// The renderer initialisation entry: the first call launches the game, later calls restore it.
void renderer_init(int width, int height);
// The host's three calls into the game.
void host_scale(const std::string& text);
void host_ad_available();
void host_ad_shown();
// The M key: the game's sound switch.
void sound_key();
// The program went to the background (minimised, the page hidden) or came back: the trace, the
// sound held or let go, the application told.
void lifecycle(bool background);

}  // namespace game_entry
