/*
 * Draws the pictures that are missing or out of date and leaves the others alone. A first pass on
 * the calling thread turns names into jobs, one per language file, and drops those whose stamp
 * file equals the text picture_stamp gives now. The remaining jobs go to worker threads, which
 * share the list through an atomic counter. A worker renders, saves under a temporary name,
 * renames, and writes the stamp last, so a new stamp never reaches the disk before the picture it
 * describes.
 */
#include "pictures.h"
#include "files.h"

#include "recipes.h"
#include "words.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace assetgen {
namespace {

// Identifies the generator build: a rebuilt generator redraws everything, since any of its drawing code
// may have changed.
std::string generator_id() {
  // A local static is initialised once even when several threads arrive together, so workers can
  // get here through picture_stamp without a lock.
  static const std::string id = [] {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    // Where the link cannot be read the id is constant, and only the other parts of a stamp can
    // make a picture stale.
    if (ec) return std::string("unknown");
    auto size = fs::file_size(self, ec);
    auto time = fs::last_write_time(self, ec).time_since_epoch().count();
    std::ostringstream s;
    s << size << ":" << time;
    return s.str();
  }();
  return id;
}

bool write_file(const fs::path& path, const std::string& text) {
  fs::path tmp = path;
  tmp += ".tmp";
  {
    // The block closes the stream, and so flushes its buffer, before the file is renamed.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out || !(out << text)) return false;
  }
  std::error_code ec;
  fs::rename(tmp, path, ec);
  return !ec;
}

}  // namespace

void warn(const std::string& text) { std::fprintf(stderr, "assetgen: warning: %s\n", text.c_str()); }

// The text is compared as a whole, so changing its format makes every stamp stale. A name without
// a recipe gives "0x0 v0" instead of failing.
std::string picture_stamp(const std::string& name, const std::string& lang) {
  const Recipe* r = find_recipe(name);
  std::ostringstream s;
  s << "picture " << name << " " << (r ? r->width : 0) << "x" << (r ? r->height : 0) << " v"
    << (r ? r->version : 0) << " generator " << generator_id();
  if (r && r->localised()) s << " words " << lang << " " << words_digest(lang);
  s << "\n";
  return s.str();
}

PictureRun generate_pictures(const std::vector<std::string>& png_names, const std::string& out_dir, bool force,
                             unsigned threads) {
  PictureRun run;
  run.total = static_cast<int>(png_names.size());
  const fs::path out(out_dir);
  const fs::path stamps = out / ".stamps";
  std::error_code ec;
  fs::create_directories(stamps, ec);
  if (ec) {
    warn("cannot create " + stamps.string() + ": " + ec.message());
    run.failed = run.total;
    return run;
  }

  // A picture with words is one file per language: English in the common folder, the others in
  // the folders of their language codes.
  struct Job {
    const Recipe* recipe;
    std::string lang;
    std::string file;  // relative to the asset folder
  };
  std::vector<Job> todo;
  for (const auto& name : png_names) {
    const Recipe* recipe = find_recipe(name);
    if (!recipe) {
      warn("no picture recipe for \"" + name + "\"");
      ++run.failed;
      continue;
    }
    std::vector<Job> jobs{{recipe, "en", name}};
    if (recipe->localised())
      for (const auto& l : content_languages()) jobs.push_back({recipe, std::string(l.code), std::string(l.code) + "/" + name});
    // The name itself is in total already: English plus three languages makes four jobs and adds
    // 3.
    run.total += static_cast<int>(jobs.size()) - 1;
    for (auto& job : jobs) {
      const fs::path stamp = stamps / (job.file + ".stamp");
      // A deleted picture is redrawn although its stamp still matches, because both files must
      // exist.
      if (!force && fs::exists(out / job.file) && fs::exists(stamp) &&
          read_file(stamp) == picture_stamp(name, job.lang)) {
        ++run.up_to_date;
        continue;
      }
      fs::create_directories(stamp.parent_path(), ec);
      fs::create_directories((out / job.file).parent_path(), ec);
      todo.push_back(std::move(job));
    }
  }
  std::printf("assetgen: %d pictures, %d up to date, %zu to draw\n", run.total, run.up_to_date, todo.size());
  std::fflush(stdout);
  if (todo.empty()) return run;

  const auto started = std::chrono::steady_clock::now();
  std::atomic<std::size_t> next{0};
  std::atomic<int> written{0};
  std::atomic<int> failed{0};
  std::mutex print;
  auto worker = [&] {
    // next++ hands out each index once, so no two workers take the same job.
    for (std::size_t i = next++; i < todo.size(); i = next++) {
      const Recipe& recipe = *todo[i].recipe;
      cairo_surface_t* surface = render_recipe(recipe, todo[i].lang);
      const fs::path target = out / todo[i].file;
      fs::path tmp = target;
      tmp += ".tmp";
      bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS && write_png(surface, tmp.string());
      cairo_surface_destroy(surface);
      std::error_code rename_error;
      if (ok) fs::rename(tmp, target, rename_error);
      // A picture whose stamp cannot be written counts as failed, even though it is in place.
      ok = ok && !rename_error &&
           write_file(stamps / (todo[i].file + ".stamp"), picture_stamp(recipe.name, todo[i].lang));
      if (ok) {
        ++written;
      } else {
        ++failed;
        std::lock_guard<std::mutex> lock(print);
        warn("could not write " + target.string());
      }
    }
  };
  if (threads == 0) threads = 1;
  threads = std::min<unsigned>(threads, static_cast<unsigned>(todo.size()));
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
  for (auto& t : pool) t.join();
  run.written = written;
  // Added, not assigned: names without a recipe are counted in run.failed already.
  run.failed += failed;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("assetgen: drew %d pictures in %.1f s on %u threads\n", run.written, seconds, threads);
  std::fflush(stdout);
  return run;
}

}  // namespace assetgen
