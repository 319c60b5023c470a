// The desktop's platform services: message boxes drawn over the game, the device language from the
// system's preferred locales, and the language the player chose on the command line.
#include "pw/log.h"
#include "pw/sdl_backend.h"
#include "pw/trace.h"

#include <SDL.h>

#include <cctype>

namespace pw {

std::string language_code(const std::string& locale) {
  // "pt_BR.UTF-8", "pt-BR", "PT": the letters before the region. Codes of other lengths ("fil",
  // "C", "POSIX") are not ISO 639-1.
  std::string code;
  for (char ch : locale) {
    if (ch == '_' || ch == '-' || ch == '.' || ch == '@') break;
    if (!std::isalpha(static_cast<unsigned char>(ch))) return {};
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  }
  return code.size() == 2 ? code : std::string();
}

SdlPlatform::SdlPlatform(bool drawn_boxes, std::optional<std::string> chosen_language)
    : drawn_boxes_(drawn_boxes) {
  if (!chosen_language) return;
  chosen_ = language_code(*chosen_language);
  if (chosen_->empty()) {
    log_warning("platform: language \"%s\" is not an ISO 639-1 code; using the system's", chosen_language->c_str());
    chosen_.reset();
  }
}

std::optional<std::string> SdlPlatform::chosen_language() { return chosen_; }

void SdlPlatform::message_box(const std::string& title, const std::string& text) {
  trace("messagebox", {{"title", title}, {"text", text}});
  // Headless runs have nobody to click the box away.
  if (drawn_boxes_) boxes_.show(title, text);
}

std::string SdlPlatform::device_language() {
  std::string found;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    for (SDL_Locale* l = locales; l->language && found.empty(); ++l) found = language_code(l->language);
    SDL_free(locales);
  }
  return found.empty() ? "en" : found;
}

}  // namespace pw
