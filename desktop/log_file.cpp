/*
 * Mirrors log lines into a file by registering a listener with the log. open() first closes the
 * previous run's file, and close(), which the destructor calls too, undoes both steps. The mutex
 * keeps a line from being written while the file is closed.
 */
#include "log_file.h"
#include "output_file.h"

#include "pw/director.h"
#include "pw/log.h"

LogFile::~LogFile() { close(); }

bool LogFile::open(const std::string& path) {
  close();
  file_ = open_output_file(path, "log", true);
  if (!file_) return false;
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
  // The listener goes first, before the lock it also takes; 0 means none is registered.
  if (listener_) pw::remove_log_listener(listener_);
  listener_ = 0;
  std::lock_guard lock(mutex_);
  if (file_) std::fclose(file_);
  file_ = nullptr;
}
