#pragma once
// Easing curves: each maps time 0..1 to progress, keeping 0 -> 0 and 1 -> 1.
namespace pw {

enum class Easing {
  power_in, power_out, power_in_out,  // parameter: the exponent (rate)
  sine_in, sine_out, sine_in_out,
  exponential_in, exponential_out, exponential_in_out,
  back_in, back_out, back_in_out,
  elastic_in, elastic_out, elastic_in_out,  // parameter: the period (0.3 by default)
  bounce_in, bounce_out, bounce_in_out,
};

// `param` is the rate of the power family and the period of the elastic family; ignored otherwise.
float ease(Easing curve, float t, float param);
// The curve that, run on the reversed action, retraces the original: in <-> out.
Easing mirrored(Easing curve);
// The parameter a family uses when none is given.
float default_easing_param(Easing curve);

}  // namespace pw
