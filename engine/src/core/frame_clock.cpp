/*
 * Turns clock readings into frame durations: the first tick returns the caller's value, later ones
 * the elapsed time, held between 0 and kLongestFrame.
 */
#include "pw/frame_clock.h"

#include <chrono>

namespace pw {

double monotonic_seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double FrameClock::tick(double first_frame) {
  const double now = now_();
  if (!started_) {
    started_ = true;
    last_ = now;
    return first_frame;
  }
  double dt = now - last_;
  last_ = now;
  if (!(dt > 0)) return 0;  // NaN too
  return dt < kLongestFrame ? dt : kLongestFrame;
}

}  // namespace pw
