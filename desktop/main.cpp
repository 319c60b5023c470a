// pommelwick: the desktop home of the game and of its automated checks.
#include "desktop_run.h"

#include "pw/log.h"

#include <CLI/CLI.hpp>

#include <regex>

int main(int argc, char** argv) {
  CLI::App cli{"Pommelwick: a grooming and dress-up game for children.", "pommelwick"};
  DesktopOptions o;
  std::string window;
  std::uint32_t seed = 0;
  std::string lang;
  cli.add_option("--window", window, "Window size in pixels, WxH (default 576x768)");
  cli.add_flag("--fullscreen", o.fullscreen, "Fill the screen");
  cli.add_option("--assets", o.assets, "The folder of pictures, sounds and particle files")->capture_default_str();
  // An empty value would quietly mean the default; a value given must say something.
  auto not_empty = [](const std::string& value) { return value.empty() ? std::string("must not be empty") : std::string(); };
  cli.add_option("--data-dir", o.data_dir, "Where the settings are kept (default: under the user's data home)")
      ->check(not_empty);
  cli.add_option("--lang", lang, "The device language as an ISO 639-1 code, e.g. fr");
  auto* seed_opt = cli.add_option("--seed", seed, "Seed of the random generator (fixed in headless runs)")->check(not_empty);
  cli.add_flag("--headless", o.headless, "No window; frames advance at exactly 1/60 s as fast as possible");
  cli.add_option("--script", o.script, "Run the commands of FILE, then quit")->check(CLI::ExistingFile);
  cli.add_option("--trace", o.trace, "Write trace events as JSON lines to FILE");
  cli.add_option("--screenshots", o.screenshots, "Folder for the script's screenshots and dumps")->capture_default_str();
  cli.add_flag("--strict-assets", o.strict_assets, "A missing picture is an error; the run then exits with 1");
  auto* endpoint = cli.add_option("--analytics-endpoint", o.analytics.endpoint, "Collection URL for usage hits");
  auto* tid = cli.add_option("--tracking-id", o.analytics.tracking_id, "Tracking id of the analytics property");
  auto* pid = cli.add_option("--package-id", o.analytics.package_id, "Application package identifier");
  endpoint->needs(tid);
  tid->needs(endpoint);
  pid->needs(endpoint);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }
  if (!window.empty()) {
    std::smatch m;
    if (!std::regex_match(window, m, std::regex(R"((\d{2,5})x(\d{2,5}))"))) {
      std::fprintf(stderr, "--window: expected WxH, for example 576x768\n");
      return 2;
    }
    o.width = std::stoi(m[1]);
    o.height = std::stoi(m[2]);
  }
  if (!lang.empty()) o.lang = lang;
  if (*seed_opt) o.seed = seed;
  return run_desktop(o);
}
