/*
 * Turns a text key into wording for the content language in force. A lookup tries the language's
 * own texts.txt under the asset root, then the one at the root itself, and gives back the key when
 * neither has it. Each path is parsed once into a table kept until the program ends, so later
 * edits to a file are not seen.
 */
#include "pw/texts.h"

#include "pw/asset_path.h"
#include "pw/texture.h"

#include <fstream>
#include <map>
#include <optional>

namespace pw {
namespace {

using Texts = std::map<std::string, std::string>;

// One file's texts, read at the first ask; a missing file holds none.
const Texts& texts_file(const std::string& path) {
  static std::map<std::string, Texts> files;
  auto [it, fresh] = files.try_emplace(path);
  if (!fresh) return it->second;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const auto tab = line.find('\t');
    // A line with an empty key or value is dropped, so an untranslated key falls through to the
    // next file.
    if (tab == std::string::npos || tab == 0 || tab + 1 == line.size()) continue;
    // Of duplicate keys the first wins, and further tabs stay in the value.
    it->second.emplace(line.substr(0, tab), line.substr(tab + 1));
  }
  return it->second;
}

std::optional<std::string> look_up(const std::string& path, const std::string& key) {
  const Texts& t = texts_file(path);
  if (auto it = t.find(key); it != t.end()) return it->second;
  return std::nullopt;
}

}  // namespace

std::string translated(const std::string& key) {
  const std::string& root = TextureCache::shared().asset_root();
  if (root.empty()) return key;
  std::string path, used;
  if (!content_language().empty() && asset_path(root, content_language() + "/texts.txt", path))
    if (auto text = look_up(path, key)) return *text;
  if (asset_path(root, "texts.txt", path))
    if (auto text = look_up(path, key)) return *text;
  return key;
}

}  // namespace pw
