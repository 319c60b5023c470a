// The content language: pictures, sounds and particle files come from the language's folder when it
// has them and from the common folder otherwise, under the name of the file actually used.
#include "pw/asset_path.h"
#include "pw/asset_source.h"
#include "pw/audio.h"
#include "pw/headless.h"
#include "pw/log.h"
#include "pw/sdl_backend.h"
#include "pw/sprite.h"
#include "pw/trace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace pw;
namespace fs = std::filesystem;

namespace {

// The fixture writes a small content tree. play.png is 20 wide in the common folder and 30 in fr,
// so a sprite's width tells which file was read; sun.png and click.mp3 exist only in the common
// folder, to exercise the fallback.
class ContentLanguage : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    dir_ = fs::temp_directory_path() / ("pw-content-language-" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "fr");
    picture("play.png", 20);
    picture("fr/play.png", 30);
    picture("sun.png", 40);
    sound("line.mp3");
    sound("fr/line.mp3");
    sound("click.mp3");
    // The sink captures this fixture, so TearDown must remove it before the fixture is destroyed.
    trace_sink_ = add_trace_sink([this](const TraceEvent& e) {
      if (e.ev == "effect" && e.str("op") == "play") played_.push_back(e.str("file"));
    });
  }
  void TearDown() override {
    remove_trace_sink(trace_sink_);
    // The language outlives a single test; left at "fr", it would change what the next one loads.
    set_content_language("");
    fs::remove_all(dir_);
  }
  void picture(const std::string& name, int w) {
    Image img{w, 10, std::vector<std::uint8_t>(static_cast<std::size_t>(w * 10 * 4), 200)};
    // A failed ASSERT here only leaves this helper; SetUp carries on, with the failure recorded.
    ASSERT_TRUE(write_png(img, (dir_ / name).string()));
  }
  void sound(const std::string& name) { std::ofstream((dir_ / name).string()) << "not decoded here"; }
  HeadlessRun::Options options() {
    HeadlessRun::Options o;
    o.asset_root = dir_.string();
    o.strict = true;
    return o;
  }
  fs::path dir_;
  int trace_sink_ = 0;
  std::vector<std::string> played_;
};

TEST_F(ContentLanguage, PicturesComeFromTheLanguageFolderFirstAndEachIsDecodedOnce) {
  HeadlessRun run(options());
  // {language, file, picture width, name shown}
  const struct {
    const char* language;
    const char* file;
    float width;
    const char* shown;
  } cases[] = {
      {"", "play.png", 20, "play.png"},      {"fr", "play.png", 30, "fr/play.png"},
      {"fr", "sun.png", 40, "sun.png"},      {"de", "play.png", 20, "play.png"},  // no folder: common
      {"", "play.png", 20, "play.png"},
  };
  for (const auto& c : cases) {
    // "de" is accepted although it has no folder: only the form of the code is checked, and each
    // lookup falls back by itself.
    ASSERT_TRUE(set_content_language(c.language));
    auto s = Sprite::create(c.file);
    EXPECT_EQ(s->image_name(), c.shown) << c.language << " " << c.file;
    EXPECT_EQ(s->content_size().width, c.width) << c.language << " " << c.file;
  }
  // Switching back and forth shares the decoded pictures of both folders.
  set_content_language("fr");
  auto fr = Sprite::create("play.png");
  set_content_language("");
  auto common = Sprite::create("play.png");
  set_content_language("fr");
  EXPECT_EQ(Sprite::create("play.png")->texture(), fr->texture());
  EXPECT_NE(fr->texture(), common->texture());
  // The game asked for "play.png", whatever folder it came from.
  EXPECT_TRUE(requested_assets().count("play.png"));
  EXPECT_FALSE(requested_assets().count("fr/play.png"));
  EXPECT_EQ(error_count(), 0);
}

TEST_F(ContentLanguage, SoundsAreLookedUpTheSameWayAndTracedUnderTheFileUsed) {
  HeadlessRun run(options());
  set_content_language("fr");
  Audio::shared().play_effect("line.mp3");
  Audio::shared().play_effect("click.mp3");
  set_content_language("");
  Audio::shared().play_effect("line.mp3");
  EXPECT_EQ(played_, (std::vector<std::string>{"fr/line.mp3", "click.mp3", "line.mp3"}));
  // Falling back to the common click.mp3 is normal and must not log a warning.
  EXPECT_EQ(warning_count(), 0);
}

TEST_F(ContentLanguage, ACodeThatIsNoPlainFolderNameIsRefused) {
  // A valid language is set first, so the loop can show that a refused code leaves the current one
  // in place.
  ASSERT_TRUE(set_content_language("fr"));
  for (const char* bad : {"..", "../x", "fr/de", "/tmp", "f r"}) {
    EXPECT_FALSE(set_content_language(bad)) << bad;
    EXPECT_EQ(content_language(), "fr") << bad;
  }
  std::string used;
  // With "fr" still set, fr/../play.png would name the common picture, which exists. The refusal
  // must therefore come from the ".." in the name, not from a missing file.
  EXPECT_FALSE(AssetSource::open(dir_.string())->find("../play.png", used));
}

}  // namespace
