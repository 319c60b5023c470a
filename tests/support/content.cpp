// The content's list of files, as the generator writes it into the asset folder.
#include "game_support.h"

#include <fstream>

namespace game_test {

std::vector<std::string> listed_assets() {
  std::vector<std::string> names;
  std::ifstream in(std::filesystem::path(PW_ASSETS_DIR) / "manifest.txt");
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) names.push_back(line);
  return names;
}

std::vector<std::string> listed_assets(std::string_view extension) {
  std::vector<std::string> out;
  for (std::string& name : listed_assets())
    if (name.size() > extension.size() && name.ends_with(extension)) out.push_back(std::move(name));
  return out;
}

}  // namespace game_test
