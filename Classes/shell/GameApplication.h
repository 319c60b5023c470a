#pragma once
// The application object: launch, background and foreground.
#include "pw/application.h"

class GameApplication : public pw::Application {
 public:
  bool launch_finished() override;
  void entered_background() override;
  void entering_foreground() override;
};

// The LanguageID a launch starts with: the stored choice, else the device language. (The browser
// asks before launching, to fetch that language's content first.)
int launch_language_id();

// The renderer initialisation entry, called with the surface size in pixels each time the
// drawing surface is created: the first call creates the application and launches the game,
// later ones restore the drawing state and keep the running scene.
void pommelwick_renderer_init(int width, int height);

// The desktop's M key: the running screen's sound switch (the same switch as its button), with
// or without an audio device.
void pommelwick_sound_key();
