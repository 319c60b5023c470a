#pragma once
// The headless game both makeover benchmarks play in: one window of 768 x 1024 on the generated
// content, built on first use and kept for the whole program.
#include "pw/headless.h"

inline pw::HeadlessRun& run() {
  static pw::HeadlessRun r([] {
    pw::HeadlessRun::Options o;
    o.window = {768, 1024};
    o.asset_root = PW_ASSETS_DIR;
    o.strict = false;
    return o;
  }());
  return r;
}
