#pragma once
// The game's calls to the Java host: static methods looked up by class, name and signature and
// called if they exist. Fire and forget.
#include <string>

// The host's Java classes (slash-separated, as JNI names them).
constexpr const char* kHostActivityClass = "com/pommelwick/app/MainActivity";
constexpr const char* kEngineActivityClass = "com/pommelwick/engine/EngineActivity";
constexpr const char* kSurfaceViewClass = "com/pommelwick/engine/EngineSurfaceView";
constexpr const char* kVideoAdActivityClass = "com/pommelwick/app/VideoAdActivity";
// No arguments, returns the host activity (the game drops it).
constexpr const char* kSignatureA = "()Lcom/pommelwick/app/MainActivity;";

class demoClass {
 public:
  static void VuskPromotion_ShowMoreButton();
  static void VuskPromotion_HideMoreButton();
  static void VuskPromotion_ShowHomeScreenPopup(bool main_screen);
  static void My_LanguageCodeIs(int language_id);
  static void ShowFullScreenAd();
  // The host's instance getter (the back key of the first screens asks for it).
  static void getInstance();
  static void setMultiTouchOn(bool on);
  static void Show_Banner();
  static void Hide_Banner();
  static void ShowAdColonyAd();
  static bool isAdcolonyAdAvailable();
  // Kept for the host's interface; they do nothing.
  static void LoadVuskPromotion() {}
  static void Initialize_AdmobBanner() {}
  static void ShowAdmobBanner() {}
  static void Open_Share_Sheet() {}
  static void StartAnimation() {}
  static void StopAnimation() {}
  static void ConfigureAdColony() {}
  static bool isValidForAdColonyAd() { return false; }
};

// The host's three calls into the game (native methods of its callback class). They may come on
// any thread.
void host_ScaleMyView(const std::string& text);
void host_isAdColonyAdAvailable();
void host_AdColonyVideoShown();
