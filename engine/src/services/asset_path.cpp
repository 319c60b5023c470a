/*
 * Checks asset names and joins them to a root, and holds two pieces of process-wide state: the
 * content language and the set of requested names. Names that are empty, start with a slash or
 * contain a ".." component are refused, and `out` is then left untouched. The state has no lock.
 */
#include "pw/asset_path.h"

namespace pw {

bool asset_path(const std::string& root, const std::string& file, std::string& out) {
  if (file.empty() || file[0] == '/') return false;
  // Reject any ".." path component; plain dots in names ("a..b.png") are fine.
  std::size_t start = 0;
  // For "a/../b" the components are "a", then the two characters at 2, which refuse the name.
  while (start <= file.size()) {
    std::size_t end = file.find('/', start);
    if (end == std::string::npos) end = file.size();
    if (file.compare(start, end - start, "..") == 0 && end - start == 2) return false;
    start = end + 1;
  }
  if (root.empty())
    out = file;
  else if (root.back() == '/')
    out = root + file;
  else
    out = root + "/" + file;
  return true;
}

namespace {
std::string& language() {
  static std::string code;
  return code;
}
}  // namespace

bool set_content_language(const std::string& code) {
  // The code becomes a folder name, so slashes and dots are refused. An empty code passes and
  // means no language.
  for (char c : code) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!plain) return false;
  }
  language() = code;
  return true;
}

const std::string& content_language() { return language(); }

namespace {
std::set<std::string>& requests() {
  static std::set<std::string> names;
  return names;
}
}  // namespace

void note_asset_request(const std::string& file) { requests().insert(file); }
const std::set<std::string>& requested_assets() { return requests(); }
void clear_asset_requests() { requests().clear(); }

}  // namespace pw
