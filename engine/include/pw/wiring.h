#pragma once
// The engine's services wired to a program's backends, in one place: the desktop program, the phone
// library, the headless harness and the test world each call wire() with theirs. A part left empty
// stays as it was, so a program whose backends come at different moments (the phone: the host when
// the library is loaded, the content and the settings folder before the first surface, the renderer
// with it) calls it once for each.
#include "pw/asset_source.h"
#include "pw/audio.h"
#include "pw/image.h"
#include "pw/platform.h"
#include "pw/render.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace pw {

struct Backends {
  Platform* platform = nullptr;  // not owned
  Host* host = nullptr;          // not owned
  // The picture decoder, taken only when the texture cache has none yet (a decoder already set, a
  // test's for instance, stays).
  std::unique_ptr<ImageDecoder> decoder{};
  // Where pictures, particle files and sounds are read from: one source for all of them.
  std::shared_ptr<const AssetSource> content{};
  std::optional<bool> strict_assets{};  // a missing picture is an error
  std::unique_ptr<AudioDevice> audio{};
  Renderer* renderer = nullptr;  // not owned
  std::optional<std::uint32_t> seed{};  // of the game's random numbers
  std::optional<std::string> settings_dir{};  // the settings store is opened there
};

void wire(Backends backends);
// Lets go of the backends that are not owned (platform, host, renderer), before they end.
void unwire();

}  // namespace pw
