#pragma once
// Opening one of the run's output files (the trace, the log).
#include "pw/log.h"

#include <cstdio>
#include <filesystem>
#include <string>

// `path` opened for writing afresh, its folder made first; null, with one warning naming `what`,
// when it cannot be written.
inline std::FILE* open_output_file(const std::string& path, const char* what) {
  std::error_code ec;
  auto parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) pw::log_warning("%s: cannot write \"%s\"", what, path.c_str());
  return file;
}
