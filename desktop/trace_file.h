#pragma once
// Writes every trace event as one JSON line to a file (the --trace option).
#include <cstdio>
#include <mutex>
#include <string>

class TraceFile {
 public:
  TraceFile() = default;
  ~TraceFile();
  TraceFile(const TraceFile&) = delete;
  TraceFile& operator=(const TraceFile&) = delete;

  // False (with a warning) when the file cannot be written.
  bool open(const std::string& path);
  void close();
  // Whether a line could not be written (a full disk, say): the trace is cut short. Warned once.
  bool failed() const;

 private:
  void warn_failed();

  mutable std::mutex mutex_;
  std::string path_;
  bool failed_ = false;
  int error_ = 0;  // errno of the failed write
  std::FILE* file_ = nullptr;
  int sink_ = 0;
};
