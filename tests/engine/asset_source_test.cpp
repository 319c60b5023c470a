// One asset source for pictures, particle files and sounds: a folder, or a zip archive with the
// content under assets/ (an app package) or at its root. The same content read from each gives the
// same pictures, the same localised choices and the same log lines for what is missing or broken;
// an entry the archive itself has damaged costs one warning and a placeholder.
#include "pw/asset_source.h"
#include "pw/audio.h"
#include "pw/headless.h"
#include "pw/log.h"
#include "pw/particles.h"
#include "pw/sdl_backend.h"
#include "pw/sprite.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#include <unistd.h>

using namespace pw;
namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> file_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The warnings and errors logged while it lives.
class Problems {
 public:
  Problems()
      : id_(add_log_listener([this](LogLevel level, std::string_view text) {
          std::lock_guard lock(mutex_);
          if (level != LogLevel::info) lines_.emplace_back(text);
        })) {}
  ~Problems() { remove_log_listener(id_); }
  std::vector<std::string> lines() {
    std::lock_guard lock(mutex_);
    return lines_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
  int id_;
};

class AssetSources : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("pw-asset-source-" + std::to_string(::getpid()));
    content_ = dir_ / "content";
    fs::create_directories(content_ / "fr");
    picture("play.png", 20);
    picture("fr/play.png", 30);
    picture("sun.png", 40);
    text("undecodable.png", "not a picture");
    text("broken.plist", "<plist><dict><key>maxParticles</key>");
    text("line.mp3", "a sound");
    text("fr/line.mp3", "un son");
  }
  void TearDown() override {
    set_content_language("");
    fs::remove_all(dir_);
  }
  void picture(const std::string& name, int w) {
    Image img{w, 10, std::vector<std::uint8_t>(static_cast<std::size_t>(w * 10 * 4), 200)};
    ASSERT_TRUE(write_png(img, (content_ / name).string()));
  }
  void text(const std::string& name, const std::string& body) { std::ofstream(content_ / name) << body; }

  // The content folder as a zip archive, each file under `prefix`, pictures stored as they are and
  // the rest deflated, as app packages keep them.
  fs::path archive(const std::string& name, const std::string& prefix) {
    fs::path path = dir_ / name;
    int code = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    EXPECT_NE(z, nullptr) << code;
    if (!z) return path;
    if (!prefix.empty()) zip_add_dir(z, prefix.substr(0, prefix.size() - 1).c_str());
    for (const auto& e : fs::recursive_directory_iterator(content_)) {
      if (!e.is_regular_file()) continue;
      const std::string entry = prefix + fs::relative(e.path(), content_).string();
      // libzip reads the file when the archive is closed.
      zip_source_t* src = zip_source_file(z, e.path().c_str(), 0, -1);
      const zip_int64_t at = zip_file_add(z, entry.c_str(), src, ZIP_FL_ENC_UTF_8);
      EXPECT_GE(at, 0) << entry;
      if (e.path().extension() == ".png") zip_set_file_compression(z, static_cast<zip_uint64_t>(at), ZIP_CM_STORE, 0);
    }
    EXPECT_EQ(zip_close(z), 0);
    return path;
  }

  // Flips a byte in the middle of a stored entry's data: its checksum no longer holds.
  static void damage(const fs::path& zip_file, const std::string& entry) {
    auto bytes = file_bytes(zip_file);
    const std::string header = "PK\x03\x04";
    std::string all(bytes.begin(), bytes.end());
    for (std::size_t at = all.find(header); at != std::string::npos; at = all.find(header, at + 1)) {
      const std::size_t name_len = bytes[at + 26] | (bytes[at + 27] << 8), extra_len = bytes[at + 28] | (bytes[at + 29] << 8);
      const std::size_t size = bytes[at + 18] | (bytes[at + 19] << 8) | (bytes[at + 20] << 16);
      if (all.compare(at + 30, name_len, entry) != 0) continue;
      bytes[at + 30 + name_len + extra_len + size / 2] ^= 0x5a;
      std::ofstream(zip_file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                      static_cast<std::streamsize>(bytes.size()));
      return;
    }
    ADD_FAILURE() << entry << " not found in " << zip_file;
  }

  // What the game sees of `root`: picture sizes and names, sounds traced, and every problem logged.
  struct Seen {
    std::vector<std::string> pictures;
    std::vector<std::string> sounds;
    std::vector<std::string> problems;
  };
  // `run` names the missing sounds: each is reported once a process.
  Seen play(const std::string& root, const std::string& run_name) {
    HeadlessRun::Options o;
    o.asset_root = root;
    o.strict = false;
    HeadlessRun run(o);
    Problems problems;
    Seen seen;
    for (const char* language : {"", "fr"}) {
      set_content_language(language);
      for (const char* file : {"play.png", "sun.png", "missing.png", "undecodable.png", "../play.png"}) {
        auto s = Sprite::create(file);
        seen.pictures.push_back(s->image_name() + " " + std::to_string(static_cast<int>(s->content_size().width)) +
                                (s->texture()->is_placeholder() ? " placeholder" : ""));
      }
      Audio::shared().play_effect("line.mp3");
      Audio::shared().play_effect("missing-" + run_name + language + ".mp3");
    }
    set_content_language("");
    ParticleConfig config;
    EXPECT_FALSE(config.load("missing.plist"));
    EXPECT_FALSE(config.load("broken.plist"));
    auto unnamed = [&](std::string line) {
      if (auto at = line.find(run_name); at != std::string::npos) line.erase(at, run_name.size());
      return line;
    };
    for (const auto& e : run.events("effect")) seen.sounds.push_back(unnamed(e.str("file")));
    for (const auto& line : problems.lines()) seen.problems.push_back(unnamed(line));
    return seen;
  }

  fs::path dir_, content_;
};

TEST_F(AssetSources, AFolderAndBothArchiveLayoutsGiveTheSameGame) {
  const Seen folder = play(content_.string(), "~folder~");
  EXPECT_EQ(folder.pictures, (std::vector<std::string>{
                                 "play.png 20", "sun.png 40", "missing.png 64 placeholder",
                                 "undecodable.png 64 placeholder", "../play.png 64 placeholder",
                                 "fr/play.png 30", "sun.png 40", "missing.png 64 placeholder",
                                 "undecodable.png 64 placeholder", "../play.png 64 placeholder"}));
  EXPECT_EQ(folder.sounds, (std::vector<std::string>{"line.mp3", "missing-.mp3", "fr/line.mp3", "missing-fr.mp3"}));
  // One line for each thing missing or broken, not one per ask.
  EXPECT_EQ(folder.problems.size(), 7u);
  for (const auto& [name, prefix] : {std::pair{"package.apk", "assets/"}, std::pair{"content.zip", ""}}) {
    const Seen zipped = play(archive(name, prefix).string(), std::string("~") + name + "~");
    EXPECT_EQ(zipped.pictures, folder.pictures) << name;
    EXPECT_EQ(zipped.sounds, folder.sounds) << name;
    EXPECT_EQ(zipped.problems, folder.problems) << name;
  }
}

TEST_F(AssetSources, AnEntryTheArchiveDamagedIsOneWarningAndAPlaceholder) {
  const fs::path apk = archive("package.apk", "assets/");
  damage(apk, "assets/sun.png");
  auto source = AssetSource::open(apk.string());
  ASSERT_TRUE(source->is_archive());
  std::string why;
  EXPECT_FALSE(source->read("sun.png", why));
  EXPECT_NE(why.find("damaged in the archive"), std::string::npos) << why;
  EXPECT_TRUE(source->read("play.png", why));  // the rest of the archive reads on

  HeadlessRun::Options o;
  o.asset_root = apk.string();
  o.strict = false;
  HeadlessRun run(o);
  Problems problems;
  auto a = Sprite::create("sun.png");
  auto b = Sprite::create("sun.png");
  EXPECT_TRUE(a->texture()->is_placeholder());
  EXPECT_EQ(a->texture(), b->texture());
  EXPECT_FALSE(Sprite::create("play.png")->texture()->is_placeholder());
  ASSERT_EQ(problems.lines().size(), 1u);
  EXPECT_EQ(problems.lines()[0].rfind("texture: cannot load \"sun.png\": damaged in the archive (", 0), 0u)
      << problems.lines()[0];
}

TEST_F(AssetSources, AFileThatIsNoArchiveHoldsNothing) {
  text("not-a-zip.apk", "this is not a zip archive");
  Problems problems;
  auto source = AssetSource::open((content_ / "not-a-zip.apk").string());
  EXPECT_TRUE(source->is_archive());
  EXPECT_FALSE(source->exists("play.png"));
  std::string why;
  EXPECT_FALSE(source->read("play.png", why));
  EXPECT_EQ(why, "missing");
  ASSERT_EQ(problems.lines().size(), 1u);
  EXPECT_EQ(problems.lines()[0].rfind("assets: cannot open the archive", 0), 0u) << problems.lines()[0];
}

}  // namespace
