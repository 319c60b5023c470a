/*
 * Sends the game's requests to static Java methods and takes in what the host reports. Outgoing
 * requests pass through call(), whose signature text has to match the Java method for JNI to find
 * it. Incoming reports are only stored: the view scale in two shared globals that
 * ScreenFrame::ScaleMyView polls, the ad state in the settings, where isAdcolonyAdAvailable reads
 * it without asking the host.
 */
#include "shell/demoClass.h"

#include "shell/Globals.h"

#include "pw/log.h"
#include "pw/platform.h"
#include "pw/settings.h"

#include <cctype>
#include <climits>
#include <cstdlib>

namespace {
void call(const char* cls, const char* method, const char* sig, std::optional<std::string> arg = std::nullopt) {
  pw::host().call_static(cls, method, sig, arg);
}
}  // namespace

void demoClass::VuskPromotion_ShowMoreButton() { call(kHostActivityClass, "showMore", kSignatureA); }
void demoClass::VuskPromotion_HideMoreButton() { call(kHostActivityClass, "hideMore", kSignatureA); }
void demoClass::VuskPromotion_ShowHomeScreenPopup(bool main_screen) {
  call(kHostActivityClass, main_screen ? "mainScreenTrue" : "mainScreenFalse", kSignatureA);
}
void demoClass::My_LanguageCodeIs(int language_id) {
  // The id travels as decimal text because the signature takes a String: 3 is sent as "3".
  call(kHostActivityClass, "call_multilang", "(Ljava/lang/String;)V", std::to_string(language_id));
}
void demoClass::ShowFullScreenAd() { call(kEngineActivityClass, "showInterstitialAd", "()V"); }
void demoClass::getInstance() { call(kHostActivityClass, "getInstance", kSignatureA); }
void demoClass::setMultiTouchOn(bool on) { call(kSurfaceViewClass, on ? "multitouchon" : "multitouchoff", "()V"); }
void demoClass::Show_Banner() {
  call(kHostActivityClass, "getAd", kSignatureA);
  call(kHostActivityClass, "adshow", "()V");
}
void demoClass::Hide_Banner() {
  call(kHostActivityClass, "getAd", kSignatureA);
  call(kHostActivityClass, "adhide", "()V");
}
void demoClass::ShowAdColonyAd() { call(kVideoAdActivityClass, "showAdColonyVideoAd", "()V"); }
bool demoClass::isAdcolonyAdAvailable() { return pw::SettingsStore::shared().get_bool("isAdColonyAdAvailable"); }

void host_ScaleMyView(const std::string& text) {
  // A decimal integer at the start ("85", "85.9" -> 85); anything else is not a scale.
  const char* p = text.c_str();
  while (*p == ' ' || *p == '\t') ++p;
  // Steps over a sign for the check only; strtol still starts at p and reads it. A lone "-" or an
  // empty text stops at the terminator and is ignored.
  const char* digits = (*p == '-' || *p == '+') ? p + 1 : p;
  if (!std::isdigit(static_cast<unsigned char>(*digits))) {
    pw::log("ScaleMyView: ignoring \"%s\": not a number", text.c_str());
    return;
  }
  long v = std::strtol(p, nullptr, 10);
  // Where long is wider than int, the cast below would not keep a large value: "99999999999" is
  // held at 2147483647.
  if (v > INT_MAX) v = INT_MAX;
  if (v < INT_MIN) v = INT_MIN;
  int value = static_cast<int>(v);
  // The value goes first, then the flag. In the other order a frame could take the flag, animate
  // to the old scale and leave the new one without a request.
  ScalePixels = static_cast<float>(value);
  IsScaleWithAnimation = true;
  pw::log("%d View Scale", value);
}

void host_isAdColonyAdAvailable() {
  pw::platform().message_box("AdColony ad Available", "AdColony ad Available");
  pw::SettingsStore::shared().set_bool("isAdColonyAdAvailable", true);
  pw::SettingsStore::shared().flush();
}

void host_AdColonyVideoShown() {
  pw::platform().message_box("AdColony Video Compelte", "AdColony Video Compelte");
  pw::SettingsStore::shared().set_bool("isAdColonyAdAvailable", false);
  pw::SettingsStore::shared().flush();
}
