/*
 * Reads whole files, writes files by way of a temporary that is renamed into place, and reduces
 * bytes to a 16-digit hex hash.
 */
#include "files.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace fs = std::filesystem;

std::string fnv1a_hex(std::string_view data) {
  std::uint64_t h = 1469598103934665603ull;
  // Unsigned bytes keep values from 0x80 up from being sign-extended into the upper bits of h.
  for (unsigned char c : data) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool write_file_atomically(const fs::path& path, std::string_view data) {
  fs::path tmp = path;
  // The process id keeps concurrent runs apart, and staying beside the target keeps the rename
  // within one directory.
  tmp += ".tmp" + std::to_string(getpid());
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    if (!out) return false;
  }
  std::error_code ec;
  fs::rename(tmp, path, ec);
  if (ec) fs::remove(tmp, ec);
  return !ec;
}
