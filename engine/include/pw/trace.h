#pragma once
// Trace events: what the game did (scenes, sounds, host calls, requests, settings, logs), as named
// events with fields. The desktop program writes them as JSON lines; tests read them in memory.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace pw {

using TraceValue = std::variant<std::nullptr_t, bool, std::int64_t, double, std::string>;
using TraceFields = std::vector<std::pair<std::string, TraceValue>>;

struct TraceEvent {
  double t = 0;  // game seconds since start
  std::string ev;
  TraceFields fields;

  const TraceValue* field(std::string_view name) const;
  std::string str(std::string_view name) const;  // empty when missing or not a string
  double num(std::string_view name, double fallback = 0) const;
};

using TraceSink = std::function<void(const TraceEvent&)>;

// Emit an event stamped with the current game time. Safe from any thread.
void trace(std::string_view ev, TraceFields fields = {});
int add_trace_sink(TraceSink sink);
void remove_trace_sink(int id);

// The clock the trace stamps with; the director installs its game time.
void set_trace_clock(std::function<double()> clock);

// One event as a JSON object on one line, "t" and "ev" first.
std::string to_json_line(const TraceEvent& event);
// JSON string escaping, shared with the dump writer.
std::string json_quote(std::string_view text);

}  // namespace pw
