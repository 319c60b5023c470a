#pragma once
// One app-view hit per screen build. Off unless an endpoint and a tracking id are configured.
#include "pw/http.h"
#include "pw/layer.h"

#include <memory>
#include <string>

struct AnalyticsSettings {
  std::string endpoint;
  std::string tracking_id;
  std::string package_id;
  bool enabled() const { return !endpoint.empty() && !tracking_id.empty(); }
  // The build's values until the program overrides them.
  static AnalyticsSettings& current();
};

class GoogleAnalytics : public pw::Layer {
 public:
  GoogleAnalytics();
  static std::shared_ptr<GoogleAnalytics> create() { return std::make_shared<GoogleAnalytics>(); }

  void createActor() {}
  // Builds and sends the hit for `screen_name`.
  void call_google_analytics(const std::string& screen_name);
  // The response: logged only.
  void onHttpRequestCompleted(pw::Node* sender, const pw::HttpResponse& response);

  // The hit's URL for a screen on a window of the given size.
  static std::string hit_url(const AnalyticsSettings& settings, const std::string& screen_name, int width, int height);
};

// Percent-encoding of a configured value (unreserved characters stay).
std::string url_encode(const std::string& value);

// A screen's hit: a new node added to the screen, then the call. Does nothing when analytics is off.
void send_screen_hit(pw::Node* screen, const std::string& screen_name);
