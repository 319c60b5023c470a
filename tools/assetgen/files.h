#pragma once
// File helpers shared by the generators: whole-file reads, atomic writes, and the content hash
// their stamps hold.
#include <filesystem>
#include <string>
#include <string_view>

// 64-bit FNV-1a of `data`, as 16 hex digits.
std::string fnv1a_hex(std::string_view data);
// The whole file; empty when it cannot be read.
std::string read_file(const std::filesystem::path& path);
// Writes under a temporary name, then renames: a killed run never leaves half a file.
bool write_file_atomically(const std::filesystem::path& path, std::string_view data);
