#pragma once
// What every fuzz target shares: the engine kept quiet (warnings are expected by the thousand) and
// the input as text.
#include "pw/log.h"
#include "pw/sdl_backend.h"
#include "pw/texture.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

inline void quiet_engine() {
  static const bool done = [] {
    pw::set_log_to_stderr(false);
    pw::TextureCache::shared().set_decoder(pw::make_sdl_image_decoder());
    return true;
  }();
  (void)done;
}

inline std::string text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
