/*
 * Maps linear progress from 0 to 1 onto eased progress. Both ends are pinned to exactly 0 and 1
 * before a formula is chosen, so a formula need not hit them itself. Each in-out curve squeezes
 * its in shape into the first half and its out shape into the second.
 */
#include "pw/easing.h"

#include <cmath>

namespace pw {

namespace {
constexpr float kPi = 3.14159265358979323846f;

// Four arcs of one parabola, each shifted to its own centre and raised so that neighbours meet at
// 1. For t = 0.5 the second arc applies: t becomes about -0.045, giving 0.0156 + 0.75 = 0.7656.
float bounce_out(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) { t -= 1.5f / 2.75f; return 7.5625f * t * t + 0.75f; }
  if (t < 2.5f / 2.75f) { t -= 2.25f / 2.75f; return 7.5625f * t * t + 0.9375f; }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

float elastic_out(float t, float period) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
  // A quarter-period shift makes the sine -1 at t = 0, so the curve starts from 0 without a jump.
  float s = period / 4;
  return std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / period) + 1;
}

float elastic_in(float t, float period) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
  float s = period / 4;
  t -= 1;
  return -std::pow(2.0f, 10 * t) * std::sin((t - s) * (2 * kPi) / period);
}

// 2^(10 (t - 1)), stretched so that it meets 0 and 1 exactly.
constexpr float kExpFloor = 1.0f / 1024.0f;
float exp_in(float t) { return (std::pow(2.0f, 10 * (t - 1)) - kExpFloor) / (1 - kExpFloor); }
float exp_out(float t) { return (1 - std::pow(2.0f, -10 * t)) / (1 - kExpFloor); }

constexpr float kBack = 1.70158f;
}  // namespace

float default_easing_param(Easing curve) {
  switch (curve) {
    case Easing::power_in: case Easing::power_out: case Easing::power_in_out: return 2.0f;
    case Easing::elastic_in: case Easing::elastic_out: case Easing::elastic_in_out: return 0.3f;
    default: return 0.0f;
  }
}

// The parameter p is the exponent for the power curves and the period for the elastic ones; the
// others ignore it.
float ease(Easing curve, float t, float p) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (curve) {
    case Easing::power_in: return std::pow(t, p);
    case Easing::power_out: return 1 - std::pow(1 - t, p);
    case Easing::power_in_out:
      t *= 2;
      // With p = 2, an input of 0.25 gives 0.5 * 0.25 = 0.125 and 0.75 gives 1 - 0.125 = 0.875.
      return t < 1 ? 0.5f * std::pow(t, p) : 1.0f - 0.5f * std::pow(2 - t, p);
    case Easing::sine_in: return 1 - std::cos(t * kPi / 2);
    case Easing::sine_out: return std::sin(t * kPi / 2);
    case Easing::sine_in_out: return -0.5f * (std::cos(kPi * t) - 1);
    case Easing::exponential_in: return exp_in(t);
    case Easing::exponential_out: return exp_out(t);
    case Easing::exponential_in_out: return t < 0.5f ? 0.5f * exp_in(2 * t) : 0.5f + 0.5f * exp_out(2 * t - 1);
    // Dips below 0 before rising: t = 0.5 gives about -0.088, so callers must accept results
    // outside 0 to 1.
    case Easing::back_in: return t * t * ((kBack + 1) * t - kBack);
    case Easing::back_out: t -= 1; return t * t * ((kBack + 1) * t + kBack) + 1;
    case Easing::back_in_out: {
      float s = kBack * 1.525f;
      t *= 2;
      if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
      t -= 2;
      return 0.5f * (t * t * ((s + 1) * t + s) + 2);
    }
    case Easing::elastic_in: return elastic_in(t, p > 0 ? p : 0.3f);
    case Easing::elastic_out: return elastic_out(t, p > 0 ? p : 0.3f);
    case Easing::elastic_in_out: {
      float period = p > 0 ? p : 0.3f * 1.5f;
      return t < 0.5f ? 0.5f * elastic_in(2 * t, period) : 0.5f + 0.5f * elastic_out(2 * t - 1, period);
    }
    case Easing::bounce_in: return 1 - bounce_out(1 - t);
    case Easing::bounce_out: return bounce_out(t);
    case Easing::bounce_in_out:
      return t < 0.5f ? 0.5f * (1 - bounce_out(1 - 2 * t)) : 0.5f * bounce_out(2 * t - 1) + 0.5f;
  }
  return t;
}

// Gives the curve that equals 1 - ease(curve, 1 - t) for the same parameter. In-out curves are
// symmetric about their midpoint and return themselves.
Easing mirrored(Easing curve) {
  switch (curve) {
    case Easing::power_in: return Easing::power_out;
    case Easing::power_out: return Easing::power_in;
    case Easing::sine_in: return Easing::sine_out;
    case Easing::sine_out: return Easing::sine_in;
    case Easing::exponential_in: return Easing::exponential_out;
    case Easing::exponential_out: return Easing::exponential_in;
    case Easing::back_in: return Easing::back_out;
    case Easing::back_out: return Easing::back_in;
    case Easing::elastic_in: return Easing::elastic_out;
    case Easing::elastic_out: return Easing::elastic_in;
    case Easing::bounce_in: return Easing::bounce_out;
    case Easing::bounce_out: return Easing::bounce_in;
    default: return curve;
  }
}

}  // namespace pw
