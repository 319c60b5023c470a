// The QA script reader on any text: commands within their bounds, bad lines skipped with a warning.
#include "fuzz_support.h"

#include "script.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quiet_engine();
  for (const ScriptCommand& c : parse_script(fuzz::text(data, size), "fuzz")) {
    const bool bounded = std::isfinite(c.seconds) && c.seconds >= 0 && c.seconds <= 86400 && std::isfinite(c.x1) &&
                         std::isfinite(c.y1) && std::isfinite(c.x2) && std::isfinite(c.y2) && c.steps >= 1 &&
                         c.steps <= 10000;
    if (!bounded) std::abort();
    if ((c.kind == ScriptCommand::Kind::screenshot || c.kind == ScriptCommand::Kind::dump) && !valid_output_name(c.text))
      std::abort();
  }
  return 0;
}
