#pragma once
// The HTTP client: GET requests sent by one worker thread, their results handed back on the thread that
// calls dispatch_completions() (the director does, at the start of each frame). Nothing here waits for the
// network, so a slow or dead server never holds up a frame.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace pw {

struct HttpResponse {
  std::string tag;
  bool ok = false;    // transfer completed with a 2xx status
  long status = 0;    // HTTP status, 0 when none arrived
  std::string body;
  std::string error;  // curl's message when the transfer failed
};

class HttpClient {
 public:
  using Callback = std::function<void(const HttpResponse&)>;

  static HttpClient& shared();

  // Requests waiting for the worker, at most; a newer one drops the oldest (with a warning and a count).
  static constexpr std::size_t kMaxWaiting = 100;

  // Queues the request and returns at once; follows up to 5 redirects.
  void get(const std::string& url, const std::string& tag, Callback done);
  // Runs the callbacks of finished requests on the calling thread.
  void dispatch_completions();
  // For requests that start after the call. Defaults 10000 and 30000.
  void set_timeouts(long connect_ms, long total_ms);
  std::size_t pending() const;  // requests not yet dispatched
  // Stops the worker: aborts a transfer in flight promptly (no waiting for timeouts), drops undelivered
  // callbacks. A later get() starts a new worker.
  void shutdown();

  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

 private:
  HttpClient();
  ~HttpClient();
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace pw
