/*
 * Hands named events to the registered sinks and can write an event as one line of JSON. trace()
 * copies the sinks and the clock under the mutex, releases it, stamps the event and calls each
 * sink in turn on the caller's thread. Sinks and clock live in one shared state, while the JSON
 * functions use none of it and may be called by a sink.
 */
#include "pw/trace.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>

namespace pw {
namespace {

struct TraceState {
  std::mutex mutex;
  std::map<int, TraceSink> sinks;
  int next_id = 1;
  std::function<double()> clock;
};

// Built on first use, so it is ready even for calls made while other static objects are being
// constructed.
TraceState& state() {
  static TraceState s;
  return s;
}

void append_value(std::string& out, const TraceValue& value) {
  std::visit(
      [&out](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::nullptr_t>) {
          out += "null";
        } else if constexpr (std::is_same_v<V, bool>) {
          out += v ? "true" : "false";
        } else if constexpr (std::is_same_v<V, std::int64_t>) {
          out += std::to_string(v);
        } else if constexpr (std::is_same_v<V, double>) {
          // JSON has no infinity or NaN.
          if (!std::isfinite(v)) {
            out += "null";
          } else {
            char buf[32];
            // Six significant digits: 1234567.0 is written as 1.23457e+06.
            std::snprintf(buf, sizeof buf, "%.6g", v);
            out += buf;
          }
        } else {
          out += json_quote(v);
        }
      },
      value);
}

}  // namespace

const TraceValue* TraceEvent::field(std::string_view name) const {
  for (const auto& [key, value] : fields)
    if (key == name) return &value;
  return nullptr;
}

std::string TraceEvent::str(std::string_view name) const {
  const TraceValue* v = field(name);
  if (v && std::holds_alternative<std::string>(*v)) return std::get<std::string>(*v);
  return {};
}

// Integers and booleans count as numbers too (true is 1); a missing field, a string or a null
// gives the fallback.
double TraceEvent::num(std::string_view name, double fallback) const {
  const TraceValue* v = field(name);
  if (!v) return fallback;
  if (std::holds_alternative<double>(*v)) return std::get<double>(*v);
  if (std::holds_alternative<std::int64_t>(*v)) return static_cast<double>(std::get<std::int64_t>(*v));
  if (std::holds_alternative<bool>(*v)) return std::get<bool>(*v) ? 1 : 0;
  return fallback;
}

void trace(std::string_view ev, TraceFields fields) {
  std::vector<TraceSink> sinks;
  std::function<double()> clock;
  {
    std::lock_guard lock(state().mutex);
    // Without sinks the clock is not even called.
    if (state().sinks.empty()) return;
    for (auto& [id, sink] : state().sinks) sinks.push_back(sink);
    clock = state().clock;
  }
  TraceEvent event{clock ? clock() : 0.0, std::string(ev), std::move(fields)};
  // Called with the mutex released, so a sink may itself trace or add and remove sinks. One
  // removed meanwhile by another thread can still receive this event.
  for (auto& sink : sinks) sink(event);
}

int add_trace_sink(TraceSink sink) {
  std::lock_guard lock(state().mutex);
  // Ids start at 1 and are not reused, so removing id 0 does nothing.
  int id = state().next_id++;
  state().sinks.emplace(id, std::move(sink));
  return id;
}

void remove_trace_sink(int id) {
  std::lock_guard lock(state().mutex);
  state().sinks.erase(id);
}

void set_trace_clock(std::function<double()> clock) {
  std::lock_guard lock(state().mutex);
  state().clock = std::move(clock);
}

std::string json_quote(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  // Unsigned, so that the bytes of UTF-8 characters, 0x80 and up, pass through instead of
  // comparing as negative and being escaped as control characters.
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
  return out;
}

// Fields follow in the order given, for example
// {"t":1.5,"ev":"setting","key":"music","value":true}, with no newline at the end.
std::string to_json_line(const TraceEvent& event) {
  std::string out = "{\"t\":";
  append_value(out, event.t);
  out += ",\"ev\":";
  out += json_quote(event.ev);
  for (const auto& [key, value] : event.fields) {
    out += ',';
    out += json_quote(key);
    out += ':';
    append_value(out, value);
  }
  out += '}';
  return out;
}

}  // namespace pw
