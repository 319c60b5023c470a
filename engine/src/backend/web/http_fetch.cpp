// The HTTP client in the browser: the same interface as the desktop's, on the browser's own fetch
// (emscripten's fetch API) instead of libcurl and a worker thread. Requests run asynchronously in
// the browser; their results wait for dispatch_completions(), at the start of a frame, as on the
// desktop. The browser follows redirects itself; the total timeout is the fetch's timeout.
#include "pw/http.h"
#include "services/http_delivery.h"

#include "pw/log.h"
#include "pw/trace.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <vector>

namespace pw {

namespace {

struct InFlight {
  std::string tag;
  HttpClient::Callback done;
  std::uint64_t generation = 0;  // requests of a client shut down since are dropped
};

struct Completion {
  HttpResponse response;
  HttpClient::Callback done;
};

}  // namespace

struct HttpClient::State {
  long connect_ms = 10000;
  long total_ms = 30000;
  std::size_t in_flight = 0;
  std::uint64_t generation = 1;
  std::vector<Completion> finished;
};

namespace {

// What a finished fetch gives: the response, and the request's own record (freed here).
std::pair<HttpResponse, InFlight*> take(emscripten_fetch_t* fetch, bool transfer_ok) {
  auto* request = static_cast<InFlight*>(fetch->userData);
  HttpResponse r;
  r.tag = request->tag;
  r.status = fetch->status;
  r.ok = transfer_ok && fetch->status >= 200 && fetch->status < 300;
  if (fetch->data && fetch->numBytes > 0) r.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
  if (!transfer_ok)
    r.error = fetch->status == 0 ? "no answer (network error or timeout)" : "HTTP status " + std::to_string(fetch->status);
  emscripten_fetch_close(fetch);
  return {std::move(r), request};
}

}  // namespace

HttpClient::HttpClient() : state_(std::make_unique<State>()) {}
HttpClient::~HttpClient() = default;

HttpClient& HttpClient::shared() {
  static HttpClient client;
  return client;
}

void HttpClient::get(const std::string& url, const std::string& tag, Callback done) {
  trace("http", {{"op", "send"}, {"method", "GET"}, {"url", url}, {"tag", tag}});
  if (state_->in_flight >= kMaxWaiting) {
    log_warning("HTTP request '%s' to %s dropped: %zu requests were already waiting", tag.c_str(), url.c_str(),
                kMaxWaiting);
    return;
  }
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned long>(state_->total_ms);
  // Lambdas of a member function may reach the client's state.
  static constexpr auto finish = [](emscripten_fetch_t* fetch, bool ok) {
    auto [response, request] = take(fetch, ok);
    State& s = *HttpClient::shared().state_;
    if (s.in_flight > 0) --s.in_flight;
    if (request->generation == s.generation) s.finished.push_back({std::move(response), std::move(request->done)});
    delete request;
  };
  attr.onsuccess = [](emscripten_fetch_t* fetch) { finish(fetch, true); };
  attr.onerror = [](emscripten_fetch_t* fetch) { finish(fetch, false); };
  attr.userData = new InFlight{tag, std::move(done), state_->generation};
  ++state_->in_flight;
  emscripten_fetch(&attr, url.c_str());
}

void HttpClient::dispatch_completions() {
  std::vector<Completion> ready;
  ready.swap(state_->finished);
  for (Completion& completion : ready) deliver_http_response(completion.response, completion.done);
}

void HttpClient::set_timeouts(long connect_ms, long total_ms) {
  if (!http_timeouts_allowed(connect_ms, total_ms)) return;
  state_->connect_ms = connect_ms;
  state_->total_ms = total_ms;
}

std::size_t HttpClient::pending() const { return state_->in_flight + state_->finished.size(); }

void HttpClient::shutdown() {
  // Requests in flight finish in the browser; their results are dropped.
  ++state_->generation;
  state_->finished.clear();
}

}  // namespace pw
