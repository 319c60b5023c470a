#include "pw/platform.h"

#include "pw/log.h"
#include "pw/trace.h"

namespace pw {

namespace {

// Used until a backend installs its own: a message box becomes a trace event and a log line.
class FallbackPlatform : public Platform {
 public:
  void message_box(const std::string& title, const std::string& text) override {
    trace("messagebox", {{"title", title}, {"text", text}});
    log("message box: %s: %s", title.c_str(), text.c_str());
  }
  std::string device_language() override { return "en"; }
};

// No host: every call is logged and reported as not found.
class FallbackHost : public Host {
 public:
  bool call_static(const std::string& class_name, const std::string& method, const std::string& signature,
                   const std::optional<std::string>& arg) override {
    (void)signature;
    log("host: no host for %s.%s(%s)", class_name.c_str(), method.c_str(), arg ? arg->c_str() : "");
    return false;
  }
};

FallbackPlatform fallback_platform;
FallbackHost fallback_host;
Platform* current_platform = &fallback_platform;
Host* current_host = &fallback_host;

}  // namespace

Platform& platform() { return *current_platform; }
void set_platform(Platform* p) { current_platform = p ? p : &fallback_platform; }
Host& host() { return *current_host; }
void set_host(Host* h) { current_host = h ? h : &fallback_host; }

}  // namespace pw
