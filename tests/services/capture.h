/*
 * Registers a log listener and a trace sink for the object's own lifetime and copies what they
 * deliver into two vectors, which a test reads as snapshots. One mutex guards both vectors, so a
 * delivery from another thread cannot race with the test's reads.
 */
#pragma once
// Collects the warnings and trace events of one test.
#include "pw/log.h"
#include "pw/trace.h"

#include <mutex>
#include <string>
#include <vector>

namespace pw::testing {

class Capture {
 public:
  Capture() {
    log_id_ = add_log_listener([this](LogLevel level, std::string_view text) {
      if (level != LogLevel::warning) return;
      std::lock_guard lock(mutex_);
      warnings_.emplace_back(text);
    });
    trace_id_ = add_trace_sink([this](const TraceEvent& event) {
      std::lock_guard lock(mutex_);
      events_.push_back(event);
    });
  }
  ~Capture() {
    remove_log_listener(log_id_);
    remove_trace_sink(trace_id_);
  }
  // Both callbacks hold this object's address, and a copy would remove the same two ids a second
  // time.
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  std::vector<std::string> warnings() const {
    std::lock_guard lock(mutex_);
    return warnings_;
  }
  std::vector<TraceEvent> events(std::string_view ev) const {
    std::lock_guard lock(mutex_);
    std::vector<TraceEvent> out;
    for (const auto& event : events_)
      if (event.ev == ev) out.push_back(event);
    return out;
  }
  void clear() {
    std::lock_guard lock(mutex_);
    warnings_.clear();
    events_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> warnings_;
  std::vector<TraceEvent> events_;
  int log_id_ = 0;
  int trace_id_ = 0;
};

}  // namespace pw::testing
