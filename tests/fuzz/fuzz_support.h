#pragma once
// What every fuzz target shares: the engine kept quiet (warnings are expected by the thousand; set
// PW_FUZZ_VERBOSE to see them when a crasher is looked into) and the input as text.
#include "pw/log.h"
#include "pw/sdl_backend.h"
#include "pw/texture.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace fuzz {

inline void quiet_engine() {
  static const bool done = [] {
    pw::set_log_to_stderr(std::getenv("PW_FUZZ_VERBOSE") != nullptr);
    pw::TextureCache::shared().set_decoder(pw::make_picture_decoder());
    return true;
  }();
  (void)done;
}

inline std::string text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
