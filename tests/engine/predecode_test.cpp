// Pictures decoded ahead on worker threads: the texture cache uses the workers' pictures (the same
// pixels, never a second decode), a picture that fails on a worker is reported once on the game
// thread, and the handoff withdraws, waits for and drops work as it should. Run under
// ThreadSanitizer too.
#include "pw/headless.h"
#include "pw/log.h"
#include "pw/picture.h"
#include "pw/picture_predecode.h"
#include "pw/sprite.h"
#include "pw/texture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include <unistd.h>

using namespace pw;
namespace fs = std::filesystem;

namespace {

// The real decoder, counting its decodes and remembering the threads they ran on.
class CountingDecoder final : public ImageDecoder {
 public:
  std::optional<Image> decode_file(const std::string& path, DecodeReport* report) override {
    return real_->decode_file(path, report);
  }
  std::optional<Image> decode_memory(std::span<const std::uint8_t> bytes, DecodeReport* report) override {
    {
      std::lock_guard lock(mutex_);
      ++count_;
      threads_.insert(std::this_thread::get_id());
    }
    return real_->decode_memory(bytes, report);
  }
  int count() const {
    std::lock_guard lock(mutex_);
    return count_;
  }
  std::set<std::thread::id> threads() const {
    std::lock_guard lock(mutex_);
    return threads_;
  }

 private:
  std::unique_ptr<ImageDecoder> real_ = make_picture_decoder();
  mutable std::mutex mutex_;
  int count_ = 0;
  std::set<std::thread::id> threads_;
};

// A decoder that holds every decode until it is let go, so that a test knows what a worker is on.
class GatedDecoder final : public ImageDecoder {
 public:
  std::optional<Image> decode_file(const std::string&, DecodeReport*) override { return std::nullopt; }
  std::optional<Image> decode_memory(std::span<const std::uint8_t> bytes, DecodeReport* report) override {
    std::unique_lock lock(mutex_);
    ++started_;
    changed_.notify_all();
    changed_.wait(lock, [&] { return open_; });
    return real_->decode_memory(bytes, report);
  }
  void wait_started(int n) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return started_ >= n; });
  }
  void open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  int started() {
    std::lock_guard lock(mutex_);
    return started_;
  }

 private:
  std::unique_ptr<ImageDecoder> real_ = make_picture_decoder();
  std::mutex mutex_;
  std::condition_variable changed_;
  int started_ = 0;
  bool open_ = false;
};

class Predecode : public ::testing::Test {
 protected:
  static constexpr int kPictures = 12;

  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("pw-predecode-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    for (int i = 0; i < kPictures; ++i) {
      // Each picture its own size and pixels, so a mix-up cannot go unseen.
      Image img{10 + i, 7 + 2 * i, {}};
      img.rgba.resize(static_cast<std::size_t>(img.width * img.height * 4));
      for (std::size_t p = 0; p < img.rgba.size(); ++p) img.rgba[p] = static_cast<std::uint8_t>(p * (i + 3) + i);
      ASSERT_TRUE(write_png(img, (dir_ / name(i)).string()));
    }
    std::ofstream(dir_ / "broken.png") << "\x89PNG\r\n\x1a\n but nothing after the signature";
  }
  void TearDown() override {
    TextureCache::shared().set_decoder(make_picture_decoder());
    fs::remove_all(dir_);
  }

  static std::string name(int i) { return "picture " + std::to_string(i) + ".png"; }
  std::vector<std::string> all_names() const {
    std::vector<std::string> names;
    for (int i = 0; i < kPictures; ++i) names.push_back(name(i));
    names.push_back("broken.png");
    names.push_back("missing.png");
    return names;
  }
  HeadlessRun::Options options() const {
    HeadlessRun::Options o;
    o.asset_root = dir_.string();
    o.strict = false;
    return o;
  }
  // Waits (a bounded time) until the workers have decoded `n` pictures.
  static bool wait_for(const CountingDecoder& d, int n) {
    for (int i = 0; i < 2000 && d.count() < n; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return d.count() >= n;
  }

  fs::path dir_;
};

TEST_F(Predecode, TheCacheTakesTheWorkersPicturesAndReportsTheirFailuresOnTheGameThread) {
  HeadlessRun run(options());
  TextureCache& cache = TextureCache::shared();
  auto counting = std::make_unique<CountingDecoder>();
  CountingDecoder* decoder = counting.get();
  cache.set_decoder(std::move(counting));

  // The lines logged, and the thread each was logged on.
  std::mutex log_mutex;
  std::vector<std::pair<std::string, std::thread::id>> lines;
  const int listener = add_log_listener([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::info) return;
    std::lock_guard lock(log_mutex);
    lines.emplace_back(std::string(text), std::this_thread::get_id());
  });
  reset_log_counts();

  const auto names = all_names();
  cache.predecode(names);
  cache.predecode(names);  // named twice, queued once
  // Every picture but the missing one reaches a decoder; then the workers finish.
  ASSERT_TRUE(wait_for(*decoder, kPictures + 1));
  for (int i = 0; i < 2000 && cache.predecode_busy() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(cache.predecode_busy(), 0u);
  EXPECT_EQ(cache.predecode_outstanding(), static_cast<std::size_t>(kPictures + 2));
  {
    std::lock_guard lock(log_mutex);
    EXPECT_TRUE(lines.empty()) << "a worker logged: " << lines.front().first;
  }
  EXPECT_EQ(decoder->threads().count(std::this_thread::get_id()), 0u) << "a picture was decoded on the game thread";
  EXPECT_EQ(cache.decode_count(), 0u);

  // The build asks: each picture is the one a decode of its file gives, and none is decoded again.
  auto reference = make_picture_decoder();
  for (int i = 0; i < kPictures; ++i) {
    SCOPED_TRACE(name(i));
    auto sprite = Sprite::create(name(i));
    const Texture* tex = sprite->texture();
    ASSERT_TRUE(tex);
    EXPECT_FALSE(tex->is_placeholder());
    auto want = reference->decode_file((dir_ / name(i)).string());
    ASSERT_TRUE(want);
    EXPECT_EQ(tex->width(), want->width);
    EXPECT_EQ(tex->height(), want->height);
    EXPECT_TRUE(tex->image().rgba == want->rgba);
  }
  auto broken = Sprite::create("broken.png");
  auto missing = Sprite::create("missing.png");
  auto again = Sprite::create("broken.png");
  EXPECT_EQ(decoder->count(), kPictures + 1);
  EXPECT_EQ(cache.predecoded_count(), static_cast<std::size_t>(kPictures + 2));
  EXPECT_EQ(cache.predecode_outstanding(), 0u);
  EXPECT_TRUE(broken->texture()->is_placeholder());
  EXPECT_TRUE(missing->texture()->is_placeholder());
  EXPECT_EQ(broken->content_size(), (Size{64, 64}));

  // One line for each failure, naming the file, on the game thread.
  remove_log_listener(listener);
  std::lock_guard lock(log_mutex);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].first.find("\"broken.png\""), std::string::npos) << lines[0].first;
  EXPECT_NE(lines[1].first.find("\"missing.png\""), std::string::npos) << lines[1].first;
  for (const auto& [text, thread] : lines) EXPECT_EQ(thread, std::this_thread::get_id()) << text;
  EXPECT_EQ(warning_count(), 2);

  // And the game plays on with the placeholders drawn.
  auto scene = Scene::create();
  scene->add_child(broken);
  run.boot(scene);
  run.frames(3);
  EXPECT_EQ(run.quads().size(), 1u);
}

TEST_F(Predecode, TheHandoffWithdrawsWhatNoWorkerBeganWaitsForWhatOneIsOnAndDropsOnCancel) {
  auto source = AssetSource::open(dir_.string());
  auto gate = std::make_shared<GatedDecoder>();
  {
    PicturePredecoder one(1);
    EXPECT_FALSE(one.take(name(0)));  // never queued
    one.submit(name(0), source, gate);
    one.submit(name(1), source, gate);
    gate->wait_started(1);  // the one worker holds picture 0; picture 1 waits behind it
    EXPECT_EQ(one.outstanding(), 2u);

    // Not begun: given back to the caller to decode at once, and never decoded by the worker.
    EXPECT_FALSE(one.take(name(1)));
    EXPECT_EQ(one.outstanding(), 1u);

    // Begun: the caller waits for the worker's picture.
    std::thread opener([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      gate->open();
    });
    auto got = one.take(name(0));
    opener.join();
    ASSERT_TRUE(got);
    ASSERT_TRUE(got->image);
    EXPECT_EQ(got->image->width, 10);
    EXPECT_EQ(one.outstanding(), 0u);
    EXPECT_EQ(gate->started(), 1);
    EXPECT_FALSE(one.take(name(0)));  // taken once
  }
  {
    // Cancelled: what is queued and what is done are dropped; a name may then be queued afresh.
    auto counting = std::make_shared<CountingDecoder>();
    PicturePredecoder two(2);
    for (int i = 0; i < kPictures; ++i) two.submit(name(i), source, counting);
    two.cancel();
    EXPECT_EQ(two.outstanding(), 0u);
    for (int i = 0; i < kPictures; ++i) EXPECT_FALSE(two.take(name(i))) << name(i);
    two.submit(name(3), source, counting);
    auto got = two.take(name(3));
    if (got) {
      ASSERT_TRUE(got->image);
      EXPECT_EQ(got->image->width, 13);
    }
  }
}

TEST_F(Predecode, EmptyingTheCacheOrChangingTheContentDropsThePicturesDecodedAhead) {
  HeadlessRun run(options());
  TextureCache& cache = TextureCache::shared();
  auto counting = std::make_unique<CountingDecoder>();
  CountingDecoder* decoder = counting.get();
  cache.set_decoder(std::move(counting));
  cache.predecode({name(0), name(1)});
  ASSERT_TRUE(wait_for(*decoder, 2));
  cache.clear();
  EXPECT_EQ(cache.predecode_outstanding(), 0u);
  EXPECT_FALSE(Sprite::create(name(0))->texture()->is_placeholder());
  EXPECT_EQ(cache.predecoded_count(), 0u);  // decoded again, from the content as it is now

  // A picture decoded ahead from one folder is not used for another folder's file of that name.
  const fs::path other = dir_ / "other";
  fs::create_directories(other);
  Image wide{40, 3, std::vector<std::uint8_t>(40 * 3 * 4, 9)};
  ASSERT_TRUE(write_png(wide, (other / name(1)).string()));
  cache.predecode({name(1)});
  ASSERT_TRUE(wait_for(*decoder, 4));
  cache.set_asset_root(other.string());
  EXPECT_EQ(Sprite::create(name(1))->content_size(), (Size{40, 3}));
}

}  // namespace
