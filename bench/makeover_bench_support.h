#pragma once
// The world both makeover benchmarks play in: one headless run of the game at 768 x 1024 on the
// generated content, missing pictures tolerated.
#include "pw/headless.h"

namespace makeover_bench {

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

}  // namespace makeover_bench
