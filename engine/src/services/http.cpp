#include "pw/http.h"
#include "http_delivery.h"

#include "pw/log.h"
#include "pw/trace.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace pw {
namespace {

constexpr const char* kUserAgent = "Pommelwick/1.0";
constexpr long kMaxRedirects = 5;
// A reply larger than this is refused rather than held in memory; the game only ever expects a few bytes.
constexpr size_t kMaxBodyBytes = 8u << 20;

struct Request {
  std::string url;
  std::string tag;
  HttpClient::Callback done;
};

struct Completion {
  HttpResponse response;
  HttpClient::Callback done;
};

struct Transfer {
  std::string body;
  bool too_large = false;
  const std::atomic<bool>* abort = nullptr;
};

size_t on_body(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  size_t bytes = size * count;
  if (transfer->body.size() + bytes > kMaxBodyBytes) {
    transfer->too_large = true;
    return 0;  // makes curl fail the transfer
  }
  transfer->body.append(data, bytes);
  return bytes;
}

// Curl calls this throughout a transfer, also while it waits on a silent server; a non-zero return
// ends the transfer at once.
int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->abort->load() ? 1 : 0;
}

}  // namespace

struct HttpClient::State {
  mutable std::mutex mutex;
  std::condition_variable wake;
  std::deque<Request> queue;
  std::vector<Completion> finished;
  size_t pending = 0;  // queued + in flight + finished, until dispatched
  size_t dropped = 0;  // waiting requests dropped for newer ones
  bool stopping = false;
  std::thread worker;

  std::mutex lifecycle;  // serialises shutdown() calls
  std::atomic<bool> abort{false};
  std::atomic<long> connect_ms{10000};
  std::atomic<long> total_ms{30000};
  CURLM* multi = nullptr;

  void run() {
    CURL* easy = curl_easy_init();
    for (;;) {
      Request request;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [this] { return stopping || !queue.empty(); });
        if (stopping) break;
        request = std::move(queue.front());
        queue.pop_front();
      }
      HttpResponse response = transfer(easy, request);
      std::lock_guard lock(mutex);
      // Even when stopping: the callback is then destroyed by shutdown() on its caller's thread.
      finished.push_back({std::move(response), std::move(request.done)});
    }
    curl_easy_cleanup(easy);
  }

  HttpResponse transfer(CURL* easy, const Request& request) {
    HttpResponse response;
    response.tag = request.tag;
    if (!easy) {
      response.error = "cannot create a curl handle";
      return response;
    }
    Transfer data;
    data.abort = &abort;
    char error[CURL_ERROR_SIZE] = "";
    curl_easy_reset(easy);
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, connect_ms.load());
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, total_ms.load());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM-based DNS timeouts in a threaded program
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, on_body);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &data);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, on_progress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &data);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);

    // Driven through the multi handle so that shutdown() can wake the wait on the sockets at once,
    // letting the progress callback end the transfer without waiting for a timeout.
    CURLcode result = CURLE_OK;
    CURLMcode multi_result = curl_multi_add_handle(multi, easy);
    int running = 1;
    while (multi_result == CURLM_OK) {
      multi_result = curl_multi_perform(multi, &running);
      if (multi_result != CURLM_OK || running == 0) break;
      if (abort) {  // in case curl did not get round to the progress callback
        result = CURLE_ABORTED_BY_CALLBACK;
        break;
      }
      multi_result = curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left))
      if (message->msg == CURLMSG_DONE && message->easy_handle == easy) result = message->data.result;
    curl_multi_remove_handle(multi, easy);

    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
    if (multi_result != CURLM_OK) {
      response.error = curl_multi_strerror(multi_result);
    } else if (data.too_large) {
      response.error = "response body larger than " + std::to_string(kMaxBodyBytes) + " bytes";
    } else if (result != CURLE_OK) {
      response.error = error[0] ? error : curl_easy_strerror(result);
    }
    response.ok = response.error.empty() && response.status >= 200 && response.status < 300;
    response.body = std::move(data.body);
    return response;
  }
};

HttpClient::HttpClient() : state_(std::make_unique<State>()) {
  // Built before, and so destroyed after, this client: the destructor's shutdown may still log.
  remove_log_listener(0);
  remove_trace_sink(0);
  curl_global_init(CURL_GLOBAL_DEFAULT);
  state_->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
  shutdown();
  curl_multi_cleanup(state_->multi);
  curl_global_cleanup();
}

HttpClient& HttpClient::shared() {
  static HttpClient client;
  return client;
}

void HttpClient::get(const std::string& url, const std::string& tag, Callback done) {
  trace("http", {{"op", "send"}, {"method", "GET"}, {"url", url}, {"tag", tag}});
  State& s = *state_;
  std::optional<Request> dropped;  // destroyed, with its callback, outside the lock
  std::size_t dropped_in_all = 0;
  bool queued = false;
  {
    std::lock_guard lock(s.mutex);
    if (!s.stopping && s.multi) {
      // A dead server holds each request for its whole timeout; past the limit the oldest waiting one gives way.
      if (s.queue.size() >= kMaxWaiting) {
        dropped = std::move(s.queue.front());
        s.queue.pop_front();
        --s.pending;
        dropped_in_all = ++s.dropped;
      }
      s.queue.push_back({url, tag, std::move(done)});
      ++s.pending;
      if (!s.worker.joinable()) s.worker = std::thread([&s] { s.run(); });
      s.wake.notify_one();
      queued = true;
    }
  }
  // Warned at the 1st, 2nd, 4th, 8th ... drop: the count tells how many in all without a line for each.
  if (dropped && (dropped_in_all & (dropped_in_all - 1)) == 0)
    log_warning("HTTP request '%s' to %s dropped: %zu requests were already waiting; %zu dropped in all",
                dropped->tag.c_str(), dropped->url.c_str(), kMaxWaiting, dropped_in_all);
  if (!queued)
    log_warning("HTTP request '%s' to %s dropped: the HTTP client is %s", tag.c_str(), url.c_str(),
                s.multi ? "shutting down" : "unavailable");
}

void HttpClient::dispatch_completions() {
  std::vector<Completion> ready;
  {
    std::lock_guard lock(state_->mutex);
    if (state_->stopping) return;
    ready.swap(state_->finished);
  }
  for (Completion& completion : ready) {
    {
      std::lock_guard lock(state_->mutex);
      if (state_->pending > 0) --state_->pending;
    }
    deliver_http_response(completion.response, completion.done);
  }
}

void HttpClient::set_timeouts(long connect_ms, long total_ms) {
  if (!http_timeouts_allowed(connect_ms, total_ms)) return;
  state_->connect_ms = connect_ms;
  state_->total_ms = total_ms;
}

size_t HttpClient::pending() const {
  std::lock_guard lock(state_->mutex);
  return state_->pending;
}

void HttpClient::shutdown() {
  State& s = *state_;
  std::lock_guard lifecycle(s.lifecycle);
  std::thread worker;
  {
    std::lock_guard lock(s.mutex);
    s.stopping = true;
    s.abort = true;
    worker = std::move(s.worker);
  }
  s.wake.notify_all();
  if (s.multi) curl_multi_wakeup(s.multi);
  if (worker.joinable()) worker.join();
  std::deque<Request> queued;
  std::vector<Completion> finished;
  {
    std::lock_guard lock(s.mutex);
    queued.swap(s.queue);
    finished.swap(s.finished);
    s.pending = 0;
    s.stopping = false;
    s.abort = false;
  }
  // The dropped callbacks are destroyed here, outside the lock.
}

}  // namespace pw
