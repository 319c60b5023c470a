#pragma once
// The game time a frame advances on a host that draws whenever its display asks (a phone's GL view
// at 60, 90 or 120 Hz): the real time since the frame before, so that the game's timings hold at
// every refresh rate. The first frame, and the first after restart() (a new surface, the return
// from the background), advances by the frame interval it is given; a frame after a stall (the
// process stopped, a frame that took long) by at most kLongestFrame, so the game never leaps. A
// clock that stands still or goes back advances nothing.
#include <functional>

namespace pw {

// Seconds of a monotonic clock.
double monotonic_seconds();

class FrameClock {
 public:
  using Source = std::function<double()>;  // seconds, from any origin
  static constexpr double kLongestFrame = 0.1;

  explicit FrameClock(Source now = monotonic_seconds) : now_(std::move(now)) {}
  // Another time source (tests feed a clock of their own); the next frame is a first one.
  void set_source(Source now) {
    now_ = now ? std::move(now) : Source(monotonic_seconds);
    restart();
  }
  // The game time of the frame that starts now.
  double tick(double first_frame);
  void restart() { started_ = false; }

 private:
  Source now_;
  double last_ = 0;
  bool started_ = false;
};

}  // namespace pw
