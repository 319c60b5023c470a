#include "shell/GameApplication.h"

#include "shell/ContentLanguage.h"
#include "shell/GoogleAnalytics.h"
#include "shell/Globals.h"
#include "shell/Navigation.h"
#include "shell/ScreenFrame.h"
#include "shell/demoClass.h"

#include "pw/audio.h"
#include "pw/director.h"
#include "pw/log.h"
#include "pw/platform.h"
#include "pw/settings.h"

#include <memory>
#include <optional>
#include <string>

int launch_language_id() {
  pw::SettingsStore& settings = pw::SettingsStore::shared();
  // A language asked for on the command line is the player's choice for this run only: it wins
  // over the one stored from the popup and leaves that untouched.
  if (std::optional<std::string> chosen = pw::platform().chosen_language())
    return language_id_for_choice(chosen->c_str());
  if (!settings.get_bool("IsLocalAppLanguage")) return language_id_for_device(pw::platform().device_language().c_str());
  // The store's default for a missing integer applies, but a choice without its language is a
  // damaged store (a row removed by hand), not the player's choice of Chinese.
  if (!settings.contains("MyLanguageCode"))
    pw::log_warning("IsLocalAppLanguage is set but MyLanguageCode is missing; starting in language 0");
  int stored = settings.get_int("MyLanguageCode");
  if (stored < 0 || stored > kLanguageOther) {
    pw::log_warning("MyLanguageCode %d is not a language; using English", stored);
    stored = kLanguageEnglish;
  }
  return stored;
}

bool GameApplication::launch_finished() {
  LanguageID = launch_language_id();
  use_content_language(LanguageID);
  demoClass::My_LanguageCodeIs(LanguageID);
  if (!AnalyticsSettings::current().enabled())
    pw::log("analytics is off: no endpoint and tracking id configured, no usage hits are sent");

  pw::Director& d = pw::Director::shared();
  d.set_window_size(d.view_size());
  d.set_frame_interval(1.0 / 60);
  go_to(Screen::SplashActivity);
  return true;
}

void GameApplication::entered_background() {
  pw::Director::shared().pause();
  pw::Audio::shared().set_music_volume(0);
  pw::Audio::shared().set_effects_volume(0);
}

void GameApplication::entering_foreground() {
  pw::Director::shared().resume();
  if (sound == 1) {
    pw::Audio::shared().set_effects_volume(1.0f);
    pw::Audio::shared().set_music_volume(0.5f);
  }
}

namespace {
std::unique_ptr<GameApplication> the_application;
}

void pommelwick_sound_key() {
  pw::Scene* scene = pw::Director::shared().running_scene();
  if (!scene) return;
  // The screen is the scene's layer; a popup over it is another layer, after it.
  for (const pw::NodePtr& child : scene->children()) {
    if (auto* screen = dynamic_cast<ScreenFrame*>(child.get())) {
      screen->sound_key();
      return;
    }
  }
}

void pommelwick_renderer_init(int width, int height) {
  pw::Director& d = pw::Director::shared();
  if (!d.has_view()) {
    d.set_view_size({static_cast<float>(width), static_cast<float>(height)});
    the_application.reset();  // a test that launches again: one application at a time
    the_application = std::make_unique<GameApplication>();
    the_application->run();
    return;
  }
  // The drawing context was lost and made again: forget what was uploaded, keep the scene.
  if (d.renderer()) d.renderer()->invalidate_device_objects();
  d.post("event_come_to_foreground");
}
