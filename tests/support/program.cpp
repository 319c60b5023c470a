// The desktop program run headless on a script, in a folder of its own, and its trace read back.
#include "game_support.h"

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include <unistd.h>

namespace game_test {

namespace fs = std::filesystem;

std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened, or is empty, only puts `ss` in a failed state; its string is
  // still there and empty.
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string TraceLine::field(std::string_view name) const {
  // A plain search of the raw line: for `file` it looks for "file":" and takes what follows up to
  // the next quote. A number has no opening quote, so a numeric field reads as empty.
  const std::string key = "\"" + std::string(name) + "\":\"";
  const std::size_t at = text.find(key);
  if (at == std::string::npos) return "";
  const std::size_t from = at + key.size(), to = text.find('"', from);
  return to == std::string::npos ? "" : text.substr(from, to - from);
}

std::vector<TraceLine> read_trace(const fs::path& path) {
  std::vector<TraceLine> out;
  std::ifstream in(path);
  // Lines that do not open with exactly these two fields in this order are skipped without failing
  // the test.
  const std::regex head(R"(^\{"t":([0-9.e+-]+),"ev":"([a-z]+)\")");
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (std::regex_search(line, m, head)) out.push_back({std::stod(m[1]), m[2], line});
  }
  return out;
}

// The process id keeps test programs that run side by side apart. Within one process, two live
// Programs need different names, or the second empties the first one's folder.
Program::Program(const std::string& name)
    : dir_(fs::temp_directory_path() / ("pw-" + name + "-" + std::to_string(::getpid()))) {
  fs::remove_all(dir_);
  fs::create_directories(dir_);
}

Program::~Program() { fs::remove_all(dir_); }

// Each run writes out.txt anew, with standard error in it too.
int Program::run(const std::string& script_file, const std::string& extra) {
  const std::string command = std::string("\"") + PW_POMMELWICK + "\" --headless --assets \"" + PW_ASSETS_DIR +
                              "\" --data-dir \"" + (dir_ / "data").string() + "\" --script \"" + script_file +
                              "\" --trace \"" + trace_file().string() + "\" --screenshots \"" + shots().string() +
                              "\" " + extra + " > \"" + (dir_ / "out.txt").string() + "\" 2>&1";
  return std::system(command.c_str());
}

int Program::run_text(const std::string& text, const std::string& extra) {
  const fs::path script = dir_ / "script.txt";
  // The unnamed stream closes at the end of this statement, so the script is fully on disk before
  // the program starts.
  std::ofstream(script) << text;
  return run(script.string(), extra);
}

}  // namespace game_test
