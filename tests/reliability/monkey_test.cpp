// The monkey: seeded random play across every screen. Touches (now and then the last two again and
// again, which opens and closes a popup many times over), drags, two-finger sequences, the
// back key, background and foreground, and the host's calls with random texts, biased toward what
// can be pressed (a visible, enabled menu item; drags start on a visible picture), so that it
// reaches every screen and tool. It fails on a crash or a sanitizer report (run under ASan and
// UBSan by ./test), a warning or error the game logs, a hang (no frame for 5 s of wall time: the
// watchdog aborts), a scene past kNodeLimit nodes, or a scene that grows (its largest node count in
// some tenth of the run beyond three times its median over the tenths, plus 20). It prints the events played, the scenes
// reached, the peak resident memory and the largest node count seen on each scene.
// PW_MONKEY_EVENTS (default 20000, a short run) and PW_MONKEY_SEED (default 2, a seed that caught the
// parked-popup growth before its mend) choose the run; PW_MONKEY_MEMORY=1 prints the resident memory
// every 50,000 events.
#include "script_player.h"

#include "game_entry.h"

#include "pw/director.h"
#include "pw/menu.h"
#include "pw/random.h"
#include "pw/sprite.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t kNodeLimit = 1000;
constexpr auto kHangAfter = std::chrono::seconds(5);

long env_number(const char* name, long fallback) {
  const char* value = std::getenv(name);
  const long n = value ? std::atol(value) : 0;
  return n > 0 ? n : fallback;
}

// Aborts the process when no frame has been reported for kHangAfter.
class Watchdog {
 public:
  Watchdog() : thread_([this] { watch(); }) {}
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  void frame() { last_.store(Clock::now().time_since_epoch().count(), std::memory_order_relaxed); }

 private:
  using Clock = std::chrono::steady_clock;
  void watch() {
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, std::chrono::milliseconds(200), [this] { return done_; })) {
      const Clock::time_point last{Clock::duration(last_.load(std::memory_order_relaxed))};
      if (Clock::now() - last > kHangAfter) {
        std::fprintf(stderr, "monkey: no frame for 5 s of wall time: a hang\n");
        std::abort();
      }
    }
  }
  std::atomic<Clock::rep> last_{Clock::now().time_since_epoch().count()};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::thread thread_;
};

bool shown(const pw::Node* node) {
  for (const pw::Node* n = node; n; n = n->parent())
    if (!n->visible()) return false;
  return true;
}

// Design points (768 x 1024 grid) of the middles of what can be pressed or dragged now.
struct Targets {
  std::vector<pw::Vec2> items, pictures;
};

Targets targets_of(pw::Scene* scene) {
  Targets out;
  if (!scene) return out;
  const pw::Size w = pw::Director::shared().window_size();
  const pw::Rect window{0, 0, w.width, w.height};
  auto design = [&w](pw::Rect r) { return pw::Vec2{r.mid_x() * 768 / w.width, r.mid_y() * 1024 / w.height}; };
  std::vector<const pw::Node*> stack{scene};
  while (!stack.empty()) {
    const pw::Node* n = stack.back();
    stack.pop_back();
    for (const auto& c : n->children()) stack.push_back(c.get());
    if (!shown(n)) continue;
    const pw::Rect box = n->world_box();
    if (!window.contains({box.mid_x(), box.mid_y()})) continue;
    if (n->kind() == pw::NodeKind::item) {
      auto* item = static_cast<const pw::MenuItem*>(n);
      auto* menu = item->parent();
      if (item->enabled() && menu && menu->kind() == pw::NodeKind::menu && static_cast<const pw::Menu*>(menu)->enabled())
        out.items.push_back(design(box));
    } else if (n->kind() == pw::NodeKind::sprite) {
      out.pictures.push_back(design(box));
    }
  }
  return out;
}

ScriptCommand command(ScriptCommand::Kind kind) {
  ScriptCommand c;
  c.kind = kind;
  return c;
}

std::string random_text(std::mt19937& random) {
  static const char* pieces[] = {"85", "100", "-", "+", " ", ".", "9", "0", "e", "x", "99999999999999999999",
                                 "\t", "nan", "1e30", "\xc3\xa9", "%s", "\n"};
  std::string text;
  const int n = std::uniform_int_distribution<int>(0, 4)(random);
  for (int i = 0; i < n; ++i) text += pieces[std::uniform_int_distribution<std::size_t>(0, std::size(pieces) - 1)(random)];
  return text;
}

TEST(Monkey, RandomPlayAcrossEveryScreenStaysHealthy) {
  const long events = env_number("PW_MONKEY_EVENTS", 20000);
  const auto seed = static_cast<std::uint32_t>(env_number("PW_MONKEY_SEED", 2));
  std::mt19937 random(seed);
  auto chance = [&random](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
  auto pick = [&random](const std::vector<pw::Vec2>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
  };
  auto anywhere = [&random] {
    return pw::Vec2{std::uniform_real_distribution<float>(-20, 788)(random),
                    std::uniform_real_distribution<float>(-20, 1044)(random)};
  };

  game_test::Game game;
  game.launch();
  reliability::ScriptPlayer player(game);
  Watchdog watchdog;
  bool oversized = false;
  constexpr int kParts = 10;
  const long part_length = std::max(1L, events / kParts);
  long played = 0;
  std::map<std::string, std::vector<std::size_t>> part_largest;  // scene -> largest count in each part seen
  std::map<std::string, long> part_of;                            // scene -> the part its last entry is for
  player.after_frame = [&] {
    watchdog.frame();
    pw::Scene* s = pw::Director::shared().running_scene();
    if (!s) return;
    const std::size_t nodes = reliability::count_nodes(s);
    if (nodes > kNodeLimit) oversized = true;
    const std::string name = pw::Director::screen_name(*s);
    const long part = played / part_length;
    auto& largest = part_largest[name];
    auto [at, fresh] = part_of.try_emplace(name, part);
    if (fresh || at->second != part) {
      largest.push_back(0);
      at->second = part;
    }
    largest.back() = std::max(largest.back(), nodes);
  };
  auto wait_frames = [&player](int n) {
    for (int i = 0; i < n; ++i) player.frame();
  };
  auto touch = [&player](pw::InputKind kind, pw::Vec2 p, int id = 0) {
    player.touch(kind, p.x, p.y, id);
    player.frame();
  };

  bool away = false;
  std::array<pw::Vec2, 2> recent{};  // the last taps, oldest first from recent_next
  std::size_t recent_next = 0;
  for (; played < events && !oversized; ++played) {
    const Targets t = targets_of(pw::Director::shared().running_scene());
    const double roll = std::uniform_real_distribution<double>(0, 1)(random);
    if (away) {
      // In the background: some input (all dropped), then back.
      if (roll < 0.3) {
        player.perform(command(ScriptCommand::Kind::foreground));
        away = false;
      } else {
        touch(pw::InputKind::touch_began, anywhere());
        touch(pw::InputKind::touch_ended, anywhere());
      }
    } else if (roll < 0.52) {  // a tap, mostly on something that can be pressed
      const pw::Vec2 p = !t.items.empty() && chance(0.8) ? pick(t.items) : anywhere();
      touch(pw::InputKind::touch_began, p);
      if (chance(0.3)) wait_frames(std::uniform_int_distribution<int>(1, 30)(random));
      touch(pw::InputKind::touch_ended, p);
      recent[recent_next++ % recent.size()] = p;
    } else if (roll < 0.55) {  // the last two taps again and again, as a child does (open, close, ...)
      const int times = std::uniform_int_distribution<int>(5, 40)(random);
      for (int i = 0; i < times; ++i)
        for (std::size_t k = 0; k < recent.size(); ++k) {
          const pw::Vec2 p = recent[(recent_next + k) % recent.size()];
          touch(pw::InputKind::touch_began, p);
          touch(pw::InputKind::touch_ended, p);
          wait_frames(std::uniform_int_distribution<int>(1, 40)(random));
        }
    } else if (roll < 0.75) {  // a drag, mostly from a picture
      const pw::Vec2 from = !t.pictures.empty() && chance(0.7) ? pick(t.pictures) : anywhere();
      const pw::Vec2 to = !t.items.empty() && chance(0.3) ? pick(t.items) : anywhere();
      const int steps = std::uniform_int_distribution<int>(1, 25)(random);
      touch(pw::InputKind::touch_began, from);
      for (int i = 1; i <= steps; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(steps);
        touch(pw::InputKind::touch_moved, {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
      }
      touch(chance(0.9) ? pw::InputKind::touch_ended : pw::InputKind::touch_cancelled, to);
    } else if (roll < 0.83) {  // two fingers, in any order
      const pw::Vec2 a = !t.items.empty() ? pick(t.items) : anywhere(), b = anywhere();
      touch(pw::InputKind::touch_began, a, 1);
      touch(pw::InputKind::touch_began, b, 2);
      touch(pw::InputKind::touch_moved, anywhere(), chance(0.5) ? 1 : 2);
      if (chance(0.5)) {
        touch(pw::InputKind::touch_ended, a, 1);
        touch(pw::InputKind::touch_ended, b, 2);
      } else {
        touch(pw::InputKind::touch_ended, b, 2);
        touch(pw::InputKind::touch_ended, a, 1);
      }
    } else if (roll < 0.87) {
      player.perform(command(ScriptCommand::Kind::back));
    } else if (roll < 0.89) {
      player.perform(command(ScriptCommand::Kind::background));
      away = true;
    } else if (roll < 0.93) {
      const double which = std::uniform_real_distribution<double>(0, 1)(random);
      if (which < 0.7) {
        game_entry::host_scale(random_text(random));
      } else if (which < 0.85) {
        game_entry::host_ad_available();
      } else {
        game_entry::host_ad_shown();
      }
    } else {
      wait_frames(std::uniform_int_distribution<int>(1, 120)(random));
    }
    // The test world keeps every trace event and log line; a long run lets them go (warnings stay in
    // `problems`, and fail the test at the end).
    if (played % 1000 == 0) game.clear();
    if (std::getenv("PW_MONKEY_MEMORY") && played % 50000 == 0) {
      malloc_trim(0);
      std::printf("monkey: after %ld events %ld kB resident\n", played, reliability::resident_kb());
    }
  }
  if (away) player.perform(command(ScriptCommand::Kind::foreground));
  wait_frames(10);

  EXPECT_FALSE(oversized) << "a scene grew past " << kNodeLimit << " nodes";
  for (auto [scene, largest] : part_largest) {
    if (largest.size() < 3) continue;
    std::sort(largest.begin(), largest.end());
    const std::size_t typical = largest[largest.size() / 2], most = largest.back();
    EXPECT_LE(most, 3 * typical + 20) << scene << " grew to " << most << " nodes where it usually peaks at " << typical;
  }
  std::set<std::string> reached;
  for (const auto& [scene, nodes] : player.largest()) reached.insert(scene);
  std::printf("monkey: seed %u, %ld events, %zu frames, peak resident %ld kB, %zu scenes reached\n", seed, played,
              player.frames(), reliability::peak_resident_kb(), reached.size());
  for (const auto& [scene, nodes] : player.largest()) std::printf("  %s: largest %zu nodes\n", scene.c_str(), nodes);
  EXPECT_GE(reached.size(), 5u) << "the monkey should reach the splash, title, character, level and dress-up screens";
}

}  // namespace
