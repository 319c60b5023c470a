#include "trace_file.h"
#include "output_file.h"

#include "pw/log.h"
#include "pw/trace.h"

#include <cerrno>
#include <cstring>

TraceFile::~TraceFile() { close(); }

bool TraceFile::open(const std::string& path) {
  close();
  file_ = open_output_file(path, "trace");
  if (!file_) return false;
  path_ = path;
  failed_ = false;
  sink_ = pw::add_trace_sink([this](const pw::TraceEvent& e) {
    std::string line = pw::to_json_line(e) + "\n";
    {
      std::lock_guard lock(mutex_);
      if (!file_ || failed_) return;
      // Line by line, so a run that dies still leaves its trace up to the end.
      if (std::fputs(line.c_str(), file_) != EOF && std::fflush(file_) == 0) return;
      failed_ = true;
      error_ = errno;
    }
    // Outside the lock: the warning is itself a trace event, which now finds the file failed.
    warn_failed();
  });
  return true;
}

void TraceFile::warn_failed() {
  pw::log_warning("trace: writing \"%s\" failed (%s); the trace is incomplete", path_.c_str(), std::strerror(error_));
}

void TraceFile::close() {
  if (sink_) pw::remove_trace_sink(sink_);
  sink_ = 0;
  bool newly_failed = false;
  {
    std::lock_guard lock(mutex_);
    if (file_ && std::fclose(file_) != 0 && !failed_) {
      newly_failed = failed_ = true;
      error_ = errno;
    }
    file_ = nullptr;
  }
  if (newly_failed) warn_failed();
}

bool TraceFile::failed() const {
  std::lock_guard lock(mutex_);
  return failed_;
}
