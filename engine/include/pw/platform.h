#pragma once
// Services of the platform that the game asks for: a message box, the device language, and the
// static methods of the host (on a phone, Java methods reached through JNI).
#include <optional>
#include <string>

namespace pw {

class Platform {
 public:
  virtual ~Platform() = default;
  virtual void message_box(const std::string& title, const std::string& text) = 0;
  // ISO 639-1 code, lower case ("en", "fr"); "en" when nothing better is known.
  virtual std::string device_language() = 0;
  // A language the player asked for explicitly for this run (the desktop's --lang), as an
  // ISO 639-1 code; none by default. It is not the device's language: it wins over a choice
  // stored from the game's own popup, and nothing is stored for it.
  virtual std::optional<std::string> chosen_language() { return std::nullopt; }
};

// The host side: a static method looked up by class, name and signature and called if found.
// `arg` is the one string argument of the methods that take one. Returns false when the method
// does not exist (the call is then skipped).
class Host {
 public:
  virtual ~Host() = default;
  virtual bool call_static(const std::string& class_name, const std::string& method,
                           const std::string& signature, const std::optional<std::string>& arg) = 0;
};

Platform& platform();
void set_platform(Platform* p);  // not owned; null restores the built-in fallback
Host& host();
void set_host(Host* h);  // not owned; null restores the built-in fallback (logs and does nothing)

}  // namespace pw
