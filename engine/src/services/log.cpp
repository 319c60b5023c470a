/*
 * Turns printf-style calls into finished lines and hands each one to stderr, the trace and the
 * registered listeners. The printf-style entry points share vlog(), which formats, and log_line(),
 * which counts warnings and errors and then distributes the text. The counters and stderr settings
 * are atomics; the mutex guards the listener table alone.
 */
#include "pw/log.h"

#include "pw/trace.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

namespace pw {
namespace {

struct LogState {
  std::mutex mutex;
  std::map<int, LogListener> listeners;
  int next_id = 1;
};

// Built on first use, so code running during static initialisation can already register a
// listener.
LogState& state() {
  static LogState s;
  return s;
}

std::atomic<bool> to_stderr{true};
std::atomic<LogLevel> stderr_level{LogLevel::info};
std::atomic<int> warnings{0};
std::atomic<int> errors{0};

// The first pass walks a copy of args, because a va_list can be walked only once and the second
// pass may need it. A text of 1023 characters fits the stack buffer; at 1024 the terminating zero
// no longer does, so the heap buffer gets 1025 bytes.
void vlog(LogLevel level, const char* format, va_list args) {
  char stack_buffer[1024];
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(stack_buffer, sizeof stack_buffer, format, copy);
  va_end(copy);
  if (n < 0) {
    log_line(level, format);
    return;
  }
  if (static_cast<size_t>(n) < sizeof stack_buffer) {
    log_line(level, std::string_view(stack_buffer, static_cast<size_t>(n)));
    return;
  }
  std::vector<char> big(static_cast<size_t>(n) + 1);
  std::vsnprintf(big.data(), big.size(), format, args);
  log_line(level, std::string_view(big.data(), static_cast<size_t>(n)));
}

}  // namespace

void log(const char* format, ...) {
  va_list args;
  va_start(args, format);
  vlog(LogLevel::info, format, args);
  va_end(args);
}

void log_warning(const char* format, ...) {
  va_list args;
  va_start(args, format);
  vlog(LogLevel::warning, format, args);
  va_end(args);
}

void log_error(const char* format, ...) {
  va_list args;
  va_start(args, format);
  vlog(LogLevel::error, format, args);
  va_end(args);
}

void log_line(LogLevel level, std::string_view text) {
  if (level == LogLevel::warning) ++warnings;
  if (level == LogLevel::error) ++errors;
  if (to_stderr && level >= stderr_level.load()) {
    const char* prefix = level == LogLevel::error ? "error: " : level == LogLevel::warning ? "warning: " : "";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
  }
  std::string line(text);
  if (level == LogLevel::warning) line = "warning: " + line;
  if (level == LogLevel::error) line = "error: " + line;
  trace("log", {{"text", line}});
  // Listeners run from a copy with the mutex released, so one may log or add and remove listeners
  // without a deadlock. One removed meanwhile can still receive this line.
  std::vector<LogListener> copy;
  {
    std::lock_guard lock(state().mutex);
    for (auto& [id, listener] : state().listeners) copy.push_back(listener);
  }
  for (auto& listener : copy) listener(level, text);
}

int add_log_listener(LogListener listener) {
  std::lock_guard lock(state().mutex);
  int id = state().next_id++;
  state().listeners.emplace(id, std::move(listener));
  return id;
}

void remove_log_listener(int id) {
  std::lock_guard lock(state().mutex);
  state().listeners.erase(id);
}

void set_log_to_stderr(bool on) { to_stderr = on; }
void set_stderr_level(LogLevel lowest) { stderr_level = lowest; }
int warning_count() { return warnings; }
int error_count() { return errors; }
void reset_log_counts() {
  warnings = 0;
  errors = 0;
}

}  // namespace pw
