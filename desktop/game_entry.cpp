// The desktop program reaches the game through the same entries as a phone's Java side.
#include "game_entry.h"

#include "shell/GameApplication.h"
#include "shell/GoogleAnalytics.h"
#include "shell/demoClass.h"

#include "pw/application.h"
#include "pw/audio.h"
#include "pw/trace.h"

namespace game_entry {

void configure_analytics(const AnalyticsConfig& config) {
  // The command line overrides the build's values only when it names an endpoint.
  if (config.endpoint.empty()) return;
  AnalyticsSettings& s = AnalyticsSettings::current();
  s.endpoint = config.endpoint;
  s.tracking_id = config.tracking_id;
  if (!config.package_id.empty()) s.package_id = config.package_id;
}

void renderer_init(int width, int height) { pommelwick_renderer_init(width, height); }
void host_scale(const std::string& text) { host_ScaleMyView(text); }
void host_ad_available() { host_isAdColonyAdAvailable(); }
void host_ad_shown() { host_AdColonyVideoShown(); }
void sound_key() { pommelwick_sound_key(); }

void lifecycle(bool background) {
  pw::trace("lifecycle", {{"op", std::string(background ? "background" : "foreground")}});
  pw::Application* app = pw::Application::shared();
  if (!app) return;
  if (background) {
    pw::Audio::shared().pause_all();
    app->entered_background();
  } else {
    app->entering_foreground();
    pw::Audio::shared().resume_all();
  }
}

}  // namespace game_entry
