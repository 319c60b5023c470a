#pragma once
// The desktop's side of the Java host: each call the game makes goes to the trace and the log and
// shows nothing, except the instance getter that the back key of the first screens asks for: a
// phone's activity would close there, and the desktop asks whether to leave the game.
#include "pw/platform.h"

#include <functional>

class DesktopHost : public pw::Host {
 public:
  explicit DesktopHost(std::function<void()> leave) : leave_(std::move(leave)) {}
  bool call_static(const std::string& class_name, const std::string& method, const std::string& signature,
                   const std::optional<std::string>& arg) override;

 private:
  std::function<void()> leave_;
};
