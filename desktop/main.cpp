// pommelwick: the desktop home of the game and of its automated checks.
#include "desktop_run.h"

#include "pw/log.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <regex>

namespace {

constexpr const char* kKeys =
    "Keys:\n"
    "  mouse          touch the screen: click, or hold and drag\n"
    "  Escape         the phone's back key (on the first screens: leave the game)\n"
    "  F11            fullscreen on and off\n"
    "  M              sound off and on\n"
    "  F2 to F5       with --host-keys: the host's calls (screen to 85 %, to 100 %, an\n"
    "                 advertisement is available, a video was shown)\n";

// A usage error: one line saying what was wrong, and exit status 2.
int usage_error(const std::string& what) {
  std::fprintf(stderr, "pommelwick: %s (see pommelwick --help)\n", what.c_str());
  return 2;
}

}  // namespace

// Parses the command line into the options, finds the content folder and hands over to
// run_desktop, whose result becomes the exit status. A usage error ends with 2 and missing content
// with 1, both before the run starts.
int main(int argc, char** argv) {
  CLI::App cli{"Pommelwick: a grooming and dress-up game for children.", "pommelwick"};
  cli.set_version_flag("--version", std::string("pommelwick ") + PW_VERSION);
  cli.footer(kKeys);
  DesktopOptions o;
  // These three are parsed into locals and moved into the options after parsing, because the
  // options need another form: two integers for the window, and optionals that stay unset when
  // nothing was given.
  std::string window;
  std::uint32_t seed = 0;
  std::string lang;
  const char* play = "Playing";
  const char* qa = "Tests and QA";
  const char* analytics = "Analytics";
  cli.add_flag("--fullscreen", o.fullscreen, "Fill the screen (F11 toggles it)")->group(play);
  cli.add_option("--lang", lang, "The game's language as an ISO 639-1 code, e.g. fr (default: the system's)")
      ->type_name("CODE")
      ->group(play);
  // An empty value would quietly mean the default; a value given must say something.
  auto not_empty = [](const std::string& value) { return value.empty() ? std::string("must not be empty") : std::string(); };
  // A CLI11 check accepts a value by returning an empty string; any other string is the error
  // message.
  cli.add_option("--data-dir", o.data_dir, "Where the settings and the log are kept (default: under the user's data home)")
      ->type_name("DIR")
      ->check(not_empty)
      ->group(play);
  cli.add_option("--assets", o.assets, "The folder of pictures, sounds and particle files (default: the installed one)")
      ->type_name("DIR")
      ->group(play);
  cli.add_flag("--verbose", o.verbose, "Every log line on the console, not only warnings and errors")->group(play);

  cli.add_option("--window", window, "The device size in pixels, WxH, exactly (default: fit the screen)")
      ->type_name("WxH")->group(qa);
  cli.add_flag("--headless", o.headless, "No window; frames advance at exactly 1/60 s as fast as possible")->group(qa);
  // The path is checked while parsing, so a script that does not exist is a usage error with
  // status 2 rather than a failure inside the run.
  cli.add_option("--script", o.script, "Run the commands of FILE, then quit")
      ->type_name("FILE")
      ->check(CLI::ExistingFile.description(""))->group(qa);
  cli.add_option("--trace", o.trace, "Write trace events as JSON lines to FILE")->type_name("FILE")->group(qa);
  cli.add_option("--audio-out", o.audio_out, "Write the run's mixed sound, in game time, to FILE (WAV)")
      ->type_name("FILE")
      ->group(qa);
  // The default shown in the help is read from the field at this call, so the field must already
  // hold its initial "." here.
  cli.add_option("--screenshots", o.screenshots, "Folder for the script's screenshots and dumps")
      ->type_name("DIR")
      ->capture_default_str()
      ->group(qa);
  cli.add_flag("--strict-assets", o.strict_assets, "A missing picture is an error; the run then exits with 1")
      ->group(qa);
  // The option's handle is kept because 0 is a valid seed: the value alone cannot tell "--seed 0"
  // from no seed at all.
  auto* seed_opt =
      cli.add_option("--seed", seed, "Seed of the random generator (fixed in headless runs)")
          ->type_name("N")
          ->check(not_empty)
          ->group(qa);
  cli.add_flag("--host-keys", o.host_keys, "F2 to F5 stand in for the host's calls")->group(qa);
  cli.add_flag("--no-confirm", o.no_confirm, "Leave at once, without asking")->group(qa);

  auto* endpoint =
      cli.add_option("--analytics-endpoint", o.analytics.endpoint, "Collection URL for usage hits")->type_name("URL")->group(analytics);
  auto* tid =
      cli.add_option("--tracking-id", o.analytics.tracking_id, "Tracking id of the analytics property")->type_name("ID")->group(analytics);
  auto* pid = cli.add_option("--package-id", o.analytics.package_id, "Application package identifier")->type_name("ID")->group(analytics);
  // Endpoint and tracking id only work as a pair, so each requires the other. The package id
  // requires the endpoint and through it the tracking id; "--package-id" alone is therefore a
  // usage error.
  endpoint->needs(tid);
  tid->needs(endpoint);
  pid->needs(endpoint);
  // Help and version requests are thrown as exceptions derived from ParseError, so their handlers
  // must come first. Otherwise "--help" would be reported as a usage error with status 2 instead
  // of printing its text and returning 0.
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    return usage_error(e.what());
  }
  if (!window.empty()) {
    std::smatch m;
    // The whole text must match, so "576x768" gives 576 and 768 while "576x768px" or "5x768" is
    // refused. Five digits at most keep each number within what stoi can hold.
    if (!std::regex_match(window, m, std::regex(R"((\d{2,5})x(\d{2,5}))")))
      return usage_error("--window: expected WxH, for example 576x768, not \"" + window + "\"");
    o.width = std::stoi(m[1]);
    o.height = std::stoi(m[2]);
  }
  if (!lang.empty()) o.lang = lang;
  if (*seed_opt) o.seed = seed;
  // The search runs only when no folder was named; a folder given with --assets is passed on as it
  // is.
  if (o.assets.empty()) {
    std::error_code ec;
    // The link leads to the real program file even when it was started through PATH or a symbolic
    // link, where argv[0] may be a bare name. The error code form does not throw, and argv[0]
    // serves when the link cannot be read.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    o.assets = find_assets(ec ? std::string(argc > 0 ? argv[0] : "pommelwick") : self.string());
    if (o.assets.empty()) {
      std::fprintf(stderr, "pommelwick: the game's content was not found next to the program; give it with --assets DIR\n");
      return 1;
    }
  }
  return run_desktop(o);
}
