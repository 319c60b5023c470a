#include "trace_file.h"

#include "pw/log.h"
#include "pw/trace.h"

#include <filesystem>

TraceFile::~TraceFile() { close(); }

bool TraceFile::open(const std::string& path) {
  close();
  std::error_code ec;
  auto parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    pw::log_warning("trace: cannot write \"%s\"", path.c_str());
    return false;
  }
  sink_ = pw::add_trace_sink([this](const pw::TraceEvent& e) {
    std::string line = pw::to_json_line(e);
    std::lock_guard lock(mutex_);
    if (!file_) return;
    std::fputs(line.c_str(), file_);
    std::fputc('\n', file_);
    // Line by line, so a run that dies still leaves its trace up to the end.
    std::fflush(file_);
  });
  return true;
}

void TraceFile::close() {
  if (sink_) pw::remove_trace_sink(sink_);
  sink_ = 0;
  std::lock_guard lock(mutex_);
  if (file_) std::fclose(file_);
  file_ = nullptr;
}
