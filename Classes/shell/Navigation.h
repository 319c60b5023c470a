#pragma once
// Going from one screen to another. Screens and play scenes never build each other: they name the
// screen they want here, and the one file that knows every screen (game/AllScreens.cpp), in the
// layer above all of them, builds it. So no game folder depends on a folder above it.

// Every screen of the game, by the name of its class.
enum class Screen {
  SplashActivity,
  Main_Screen,
  Character_Selection_Screen,
  Level_Screen,
  Makeover_Playarea,
  Dressup_Playarea,
};

// How the new screen appears: at once, or under a page turn of 0.5 s.
enum class PageTurn { none, forwards, backwards };

// Builds `screen` and makes it the running scene at the end of the current frame (at once when
// nothing runs yet, as at launch).
void go_to(Screen screen, PageTurn turn = PageTurn::none);

// Names `screen` as the one that comes next (a screen that goes there after a pause calls it when
// the pause begins): the pictures its build will load start decoding on worker threads, so the
// build finds them decoded. Screens whose pictures are not listed ahead are built as before.
void prepare(Screen screen);
