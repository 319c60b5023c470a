#include "texts.h"

#include "words.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace assetgen {
namespace {

constexpr std::string_view kMessage = "message: ";
constexpr std::string_view kLauncher = "launcher: ";

// Written whole or not at all: a reader never sees half a file.
bool write_whole(const fs::path& path, const std::string& body) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  const fs::path part = path.string() + ".part";
  {
    std::ofstream out(part, std::ios::binary);
    out << body;
    if (!out.flush()) {
      std::fprintf(stderr, "assetgen: cannot write %s\n", path.string().c_str());
      return false;
    }
  }
  fs::rename(part, path, ec);
  if (ec) std::fprintf(stderr, "assetgen: cannot write %s: %s\n", path.string().c_str(), ec.message().c_str());
  return !ec;
}

// A text on one line: a tab or line break in the words would end the field early.
std::string one_line(std::string text) {
  for (char& c : text)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return text;
}

std::string texts_of(std::string_view lang) {
  std::string body = "# The program's own texts (generated from the words by assetgen): KEY<TAB>TEXT.\n";
  for (const std::string& key : words_keys(kMessage))
    body += one_line(key.substr(kMessage.size())) + '\t' + one_line(words(lang, key)) + '\n';
  return body;
}

}  // namespace

bool write_texts(const std::string& out_dir) {
  bool ok = write_whole(fs::path(out_dir) / "texts.txt", texts_of("en"));
  for (const auto& l : content_languages()) ok = write_whole(fs::path(out_dir) / std::string(l.code) / "texts.txt", texts_of(l.code)) && ok;
  return ok;
}

bool write_desktop_entry(const std::string& template_path, const std::string& out_path) {
  std::ifstream in(template_path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "assetgen: cannot read %s\n", template_path.c_str());
    return false;
  }
  std::string body, line;
  while (std::getline(in, line)) {
    const auto eq = line.find('=');
    const std::string field = eq == std::string::npos ? std::string() : line.substr(0, eq);
    const std::string key = std::string(kLauncher) + field;
    const auto keys = words_keys(key);
    if (field.empty() || keys.empty() || keys.front() != key) {
      body += line + '\n';
      continue;
    }
    body += field + '=' + one_line(words("en", key)) + '\n';
    // Simplified Chinese is the Chinese of the mainland's locale; a bare "zh" would take in the others.
    for (const auto& l : content_languages())
      body += field + '[' + (l.code == "zh" ? std::string("zh_CN") : std::string(l.code)) + "]=" +
              one_line(words(l.code, key)) + '\n';
  }
  return write_whole(out_path, body);
}

}  // namespace assetgen
