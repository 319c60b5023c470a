// assetgen: writes the game's asset folder (pictures, sounds, particle files) from the manifest, plus a
// contact sheet and rig previews outside it. Incremental: files whose stamp matches are left alone.
#include "manifest.h"
#include "particles.h"
#include "pictures.h"
#include "recipes.h"
#include "sounds.h"
#include "texts.h"
#include "words.h"

#include <CLI/CLI.hpp>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// Writes the expanded manifest, sorted, one name a line; untouched when it already has that content.
bool write_expanded_manifest(const Manifest& manifest, const fs::path& path) {
  // An ostringstream holds the whole new text first, so it can be compared with the file before
  // anything is written. Duplicates stay in, because sorted_names keeps them.
  std::ostringstream text;
  for (const auto& name : sorted_names(manifest)) text << name << "\n";
  std::ifstream old(path, std::ios::binary);
  std::ostringstream current;
  current << old.rdbuf();
  // A file that could not be opened leaves `old` in a failed state, so a missing manifest.txt is
  // written rather than compared as empty text.
  if (old && current.str() == text.str()) return true;
  // The text goes to a neighbouring .tmp file and is then renamed over the target, so a reader
  // never meets a half-written manifest.
  fs::path tmp = path;
  tmp += ".tmp";
  {
    // The inner block ends the stream's life before the rename; otherwise buffered text could
    // still be waiting when the file takes its final name.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out || !(out << text.str())) return false;
  }
  std::error_code ec;
  fs::rename(tmp, path, ec);
  return !ec;
}

// True when `target` is missing or older than any of the named files in dir.
bool stale(const fs::path& target, const std::vector<std::string>& names, const fs::path& dir) {
  std::error_code ec;
  if (!fs::exists(target, ec)) return true;
  // If the time cannot be read, this yields the earliest possible time, so the files compared
  // below count as newer and the target is rebuilt.
  const auto made = fs::last_write_time(target, ec);
  for (const auto& name : names) {
    // A listed file that is missing sets ec and makes the target stale. Equal times count as
    // fresh.
    auto t = fs::last_write_time(dir / name, ec);
    if (ec || t > made) return true;
  }
  return false;
}

}  // namespace

namespace {

// Text goes through fontconfig, whose caches live until the process ends; releasing them (and
// cairo's) at exit keeps leak checkers quiet about memory that is not lost.
struct ReleaseFontCaches {
  ~ReleaseFontCaches() {
    // The order matters: the font map holds cairo and fontconfig objects, so it goes first, then
    // cairo's own caches, and fontconfig itself last.
    pango_cairo_font_map_set_default(nullptr);
    cairo_debug_reset_static_data();
    FcFini();
  }
};

}  // namespace

int main(int argc, char** argv) {
  // Declared before the other locals so that it is destroyed after them, on whichever return main
  // takes.
  ReleaseFontCaches release_font_caches;
  CLI::App app{"Generates the pictures, sounds and particle files of the game into an asset folder."};
  std::string out_dir;
  std::string manifest_path = ASSETGEN_MANIFEST;
  std::string words_path = ASSETGEN_WORDS;
  std::string contact_sheet;
  std::string preview_dir;
  std::string foam_layout;
  bool force = false;
  // hardware_concurrency may return 0 when the count is unknown; the maximum keeps at least one
  // thread.
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::string> only;
  app.add_option("--out", out_dir, "The asset folder to write");
  app.add_option("--manifest", manifest_path, "The manifest of file names")->capture_default_str();
  app.add_option("--words", words_path, "The translations of every label and spoken line")->capture_default_str();
  app.add_flag("--force", force, "Redo every file even when its stamp matches");
  app.add_option("--contact-sheet", contact_sheet, "Write a sheet of every picture to this PNG file");
  app.add_option("--preview", preview_dir, "Write composited rig previews into this folder");
  app.add_option("--jobs", jobs, "Threads for drawing")->capture_default_str();
  app.add_option("--only", only, "Make only these kinds of file: png, mp3, plist (default all)")
      ->check(CLI::IsMember({"png", "mp3", "plist"}));
  app.add_option("--foam-layout", foam_layout,
                 "Lay out the makeover's foam points from the art into this source file, and do nothing else");
  std::string desktop_entry, desktop_template;
  app.add_option("--desktop-entry", desktop_entry, "Write the launcher entry, its fields in every language, to this file");
  app.add_option("--desktop-template", desktop_template, "The launcher entry in English that --desktop-entry fills in")
      ->check(CLI::ExistingFile);
  // On a bad option, and also for --help, this macro returns from main with CLI11's exit code.
  CLI11_PARSE(app, argc, argv);
  // Comes before the --out check because this mode needs no asset folder. That is also why --out
  // is tested by hand below and not marked as required.
  if (!foam_layout.empty()) return write_foam_layout(foam_layout) ? 0 : 1;
  if (!desktop_entry.empty() && desktop_template.empty()) {
    std::fprintf(stderr, "assetgen: --desktop-entry needs --desktop-template\n");
    return 1;
  }
  if (out_dir.empty()) {
    std::fprintf(stderr, "assetgen: --out is required\n");
    return 1;
  }

  // Problems counted here turn the exit status into 1 but let the run go on, so one bad entry does
  // not hold up the other files. Only what makes the rest pointless, such as an empty manifest or
  // no output folder, returns at once.
  int failures = 0;
  Manifest manifest = load_manifest(manifest_path);
  for (const auto& p : manifest.problems) {
    warn(manifest_path + ":" + std::to_string(p.line) + ": " + p.text);
    ++failures;
  }
  if (manifest.names.empty()) {
    warn("the manifest names no files");
    return 1;
  }
  // Just a warning: names_with_extension drops repeats, so a name listed twice is still passed on
  // once.
  for (const auto& d : duplicate_names(manifest)) warn("\"" + d + "\" is listed more than once");
  for (const auto& p : load_words(words_path)) {
    warn(words_path + ":" + std::to_string(p.line) + ": " + p.text);
    ++failures;
  }

  std::error_code ec;
  fs::create_directories(out_dir, ec);
  if (ec) {
    warn("cannot create " + out_dir + ": " + ec.message());
    return 1;
  }
  if (!write_expanded_manifest(manifest, fs::path(out_dir) / "manifest.txt")) {
    warn("cannot write " + (fs::path(out_dir) / "manifest.txt").string());
    ++failures;
  }

  // Particle textures are drawn by the particle module; every other picture here.
  const auto& textures = particle_texture_names();
  // Splits the pictures in two: pngs goes to generate_pictures, while all_pngs keeps the textures
  // too and feeds the contact sheet. A listed particle_dot.png is therefore in all_pngs but not in
  // pngs.
  const std::set<std::string> texture_set(textures.begin(), textures.end());
  std::vector<std::string> all_pngs = names_with_extension(manifest, ".png");
  std::vector<std::string> pngs;
  for (const auto& name : all_pngs)
    if (!texture_set.count(name)) pngs.push_back(name);
  const std::set<std::string> listed(all_pngs.begin(), all_pngs.end());
  // This check and the next look the other way, from what the tool can draw to what the manifest
  // lists. They warn without counting a failure.
  for (const auto& t : textures)
    if (!listed.count(t)) warn("particle texture \"" + t + "\" is not in the manifest");
  for (const auto& r : all_recipes())
    if (!listed.count(r.name)) warn("picture \"" + r.name + "\" is drawn but not in the manifest");

  // An empty --only list means all kinds.
  auto wanted = [&](const char* kind) { return only.empty() || std::find(only.begin(), only.end(), kind) != only.end(); };
  // Lives outside the if because the preview condition further down reads its written count.
  PictureRun pictures;
  if (wanted("png")) {
    pictures = generate_pictures(pngs, out_dir, force, jobs);
    failures += pictures.failed;
  }
  if (wanted("mp3")) failures += generate_sounds(names_with_extension(manifest, ".mp3"), out_dir, force);
  // The particle textures are PNG files but are written by this call, so --only png leaves them
  // out and --only plist includes them.
  if (wanted("plist")) failures += generate_particles(names_with_extension(manifest, ".plist"), out_dir, force);

  // rig_1.png stands for the whole preview set when ages are compared. The file times are read
  // last, after the cheaper tests have failed. This has to follow the generators, so that pictures
  // made in this run count.
  if (!preview_dir.empty() && (force || pictures.written > 0 || stale(fs::path(preview_dir) / "rig_1.png", pngs, out_dir))) {
    if (write_previews(out_dir, preview_dir))
      std::printf("assetgen: rig previews in %s\n", preview_dir.c_str());
    else
      ++failures;
  }
  // Runs whatever --only says, as does the launcher entry below; its template is known to be
  // given, since the options were checked at the start.
  if (!write_texts(out_dir)) ++failures;
  if (!desktop_entry.empty() && !write_desktop_entry(desktop_template, desktop_entry)) ++failures;
  // Compares against all_pngs, so a redrawn particle texture also renews the sheet, whereas the
  // previews ignore textures.
  if (!contact_sheet.empty() && (force || stale(contact_sheet, all_pngs, out_dir))) {
    if (write_contact_sheet(all_pngs, out_dir, contact_sheet))
      std::printf("assetgen: contact sheet %s\n", contact_sheet.c_str());
    else
      ++failures;
  }
  // By now everything that could be made has been, and a single counted problem is enough to
  // report failure to the calling build.
  if (failures > 0) {
    std::fprintf(stderr, "assetgen: %d files could not be made\n", failures);
    return 1;
  }
  std::printf("assetgen: %zu files in %s are up to date\n", manifest.names.size(), out_dir.c_str());
  return 0;
}
