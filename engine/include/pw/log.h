#pragma once
// The engine's log: printf-style lines to standard error, each also handed to the trace and to any
// listener a test or the desktop program installs.
#include <functional>
#include <string>
#include <string_view>

namespace pw {

enum class LogLevel { info, warning, error };

#if defined(__GNUC__)
#define PW_PRINTF(fmt_index, first_arg) __attribute__((format(printf, fmt_index, first_arg)))
#else
#define PW_PRINTF(fmt_index, first_arg)
#endif

// A debug line of the game or engine.
void log(const char* format, ...) PW_PRINTF(1, 2);
// Something went wrong but the program plays on.
void log_warning(const char* format, ...) PW_PRINTF(1, 2);
// Something went wrong that a strict run must fail on.
void log_error(const char* format, ...) PW_PRINTF(1, 2);

void log_line(LogLevel level, std::string_view text);

using LogListener = std::function<void(LogLevel, std::string_view)>;
// Returns an id for remove_log_listener. Listeners run on the thread that logs.
int add_log_listener(LogListener listener);
void remove_log_listener(int id);

// Standard error output can be silenced (tests that provoke many warnings), or kept to lines of
// at least a level (the desktop's console shows warnings and errors; the rest goes to its log file).
void set_log_to_stderr(bool on);
void set_stderr_level(LogLevel lowest);

// Counts of warnings and errors since start (or the last reset): strict runs fail when errors > 0.
int warning_count();
int error_count();
void reset_log_counts();

}  // namespace pw
