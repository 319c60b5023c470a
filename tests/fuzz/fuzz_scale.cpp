// The host's scale call on any text: a whole number of percent or a log line, and the scale the
// screens then take is finite.
#include "fuzz_support.h"

#include "shell/Globals.h"
#include "shell/demoClass.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quiet_engine();
  ScalePixels = 100.0f;
  host_ScaleMyView(fuzz::text(data, size));
  const float percent = ScalePixels.load();
  if (!std::isfinite(percent / 100.0f) || percent != std::trunc(percent)) std::abort();
  return 0;
}
