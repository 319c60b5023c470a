#include "log_file.h"

#include "pw/director.h"
#include "pw/log.h"

#include <filesystem>

LogFile::~LogFile() { close(); }

bool LogFile::open(const std::string& path) {
  close();
  std::error_code ec;
  auto parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    pw::log_warning("log: cannot write \"%s\"", path.c_str());
    return false;
  }
  path_ = path;
  listener_ = pw::add_log_listener([this](pw::LogLevel level, std::string_view text) {
    const char* prefix = level == pw::LogLevel::error ? "error: " : level == pw::LogLevel::warning ? "warning: " : "";
    std::lock_guard lock(mutex_);
    if (!file_) return;
    std::fprintf(file_, "%9.3f %s%.*s\n", pw::Director::shared().game_time(), prefix, static_cast<int>(text.size()),
                 text.data());
    // Line by line, so a run that dies still leaves its log up to the end.
    std::fflush(file_);
  });
  return true;
}

void LogFile::close() {
  if (listener_) pw::remove_log_listener(listener_);
  listener_ = 0;
  std::lock_guard lock(mutex_);
  if (file_) std::fclose(file_);
  file_ = nullptr;
}
