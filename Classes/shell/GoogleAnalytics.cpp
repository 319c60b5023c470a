/*
 * Reports a screen with one GET request and logs the answer. send_screen_hit hangs a node on the
 * screen and asks it for the hit; the node stops there if the settings are incomplete, otherwise
 * it builds the URL from them and the window size. The answer comes back to the same node and
 * changes no game state.
 */
#include "shell/GoogleAnalytics.h"

#include "pw/director.h"
#include "pw/log.h"

#include <cstdio>
#include <iostream>

AnalyticsSettings& AnalyticsSettings::current() {
  // Built on the first call and returned by reference, so values changed through it apply to later
  // hits.
  static AnalyticsSettings s{PW_ANALYTICS_ENDPOINT, PW_ANALYTICS_TRACKING_ID, PW_ANALYTICS_PACKAGE_ID};
  return s;
}

std::string url_encode(const std::string& value) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // The unsigned type keeps bytes above 127 from turning negative, which isalnum and the index c
  // >> 4 could not take. A slash, 0x2F, picks hex[2] and hex[15] and becomes %2F.
  for (unsigned char c : value) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

GoogleAnalytics::GoogleAnalytics() {
  set_touch_enabled(true);
  createActor();
}

std::string GoogleAnalytics::hit_url(const AnalyticsSettings& s, const std::string& screen_name, int width, int height) {
  const std::string app = "Pommelwick";
  std::string tid = url_encode(s.tracking_id);
  return s.endpoint + "?v=1&ul=en-us&t=appview&sr=" + std::to_string(width) + "x" + std::to_string(height) +
         "&an=" + app + "&a=448166238&tid=" + tid + "&aid=" + url_encode(s.package_id) + "&cid=" + app + tid +
         "&_u=.sB&av=1.0.0&_v=ma1b3&cd=" + screen_name + "&qt=2500&z=185";
}

// The node must come from create(), since shared_from_this needs an owning shared_ptr.
void GoogleAnalytics::call_google_analytics(const std::string& screen_name) {
  const AnalyticsSettings& s = AnalyticsSettings::current();
  if (!s.enabled()) return;
  pw::Size w = pw::Director::shared().window_size();
  std::string url = hit_url(s, screen_name, static_cast<int>(w.width), static_cast<int>(w.height));
  // The request holds the node until its answer arrives.
  auto self = std::static_pointer_cast<GoogleAnalytics>(shared_from_this());
  pw::HttpClient::shared().get(url, "POST test1",
                               [self](const pw::HttpResponse& r) { self->onHttpRequestCompleted(self.get(), r); });
}

void GoogleAnalytics::onHttpRequestCompleted(pw::Node*, const pw::HttpResponse& response) {
  if (!response.tag.empty()) pw::log("%s completed", response.tag.c_str());
  char buffer[64] = {};
  // A long tag is cut to fit the 64 bytes, terminator included.
  std::snprintf(buffer, sizeof buffer, "HTTP Status Code: %d, tag = %s", static_cast<int>(response.status),
                response.tag.c_str());
  pw::log("response code: %d", static_cast<int>(response.status));
  pw::log("response code: %s", buffer);
  if (response.status == 200) pw::log("Success. Thank You");
  if (!response.ok) {
    pw::log("response failed");
    pw::log("error buffer: %s", response.error.c_str());
  } else {
    std::cout << "Http Test, dump data: " << response.body << "\n" << std::flush;
  }
}

void send_screen_hit(pw::Node* screen, const std::string& screen_name) {
  auto ga = screen->add_child(GoogleAnalytics::create());
  ga->call_google_analytics(screen_name);
}
