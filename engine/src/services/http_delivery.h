#pragma once
// What every HTTP client of the engine (libcurl's on the desktop and phone, the browser's fetch)
// does the same way: a finished request delivered on the frame's thread, and the timeouts' check.
#include "pw/http.h"
#include "pw/log.h"
#include "pw/trace.h"

#include <cstdint>

namespace pw {

// The "done" trace event, a warning for a failed transfer, then the callback.
inline void deliver_http_response(const HttpResponse& response, const HttpClient::Callback& done) {
  trace("http", {{"op", "done"},
                 {"status", static_cast<std::int64_t>(response.status)},
                 {"tag", response.tag},
                 {"ok", response.ok}});
  if (!response.error.empty()) log_warning("HTTP request '%s' failed: %s", response.tag.c_str(), response.error.c_str());
  if (done) done(response);
}

// False, with a warning, for negative timeouts (the old ones are then kept).
inline bool http_timeouts_allowed(long connect_ms, long total_ms) {
  if (connect_ms >= 0 && total_ms >= 0) return true;
  log_warning("HTTP timeouts must not be negative (got %ld ms and %ld ms); keeping the old ones", connect_ms, total_ms);
  return false;
}

}  // namespace pw
