// The one wiring of the engine's services: a program that wires in stages (the phone library)
// keeps what an earlier call wired, and a decoder already in place is not replaced.
#include "pw/director.h"
#include "pw/texture.h"
#include "pw/wiring.h"

#include <gtest/gtest.h>

using namespace pw;

namespace {

struct QuietHost : Host {
  bool call_static(const std::string&, const std::string&, const std::string&,
                   const std::optional<std::string>&) override {
    return true;
  }
};

struct NoPictures : ImageDecoder {
  std::optional<Image> decode_file(const std::string&, DecodeReport*) override { return std::nullopt; }
  std::optional<Image> decode_memory(std::span<const std::uint8_t>, DecodeReport*) override { return std::nullopt; }
};

TEST(Wiring, EachCallWiresWhatItGivesAndLeavesTheRest) {
  QuietHost host;
  wire({.host = &host});
  ASSERT_EQ(&pw::host(), &host);
  TextureCache& tc = TextureCache::shared();
  const bool had_one = tc.decoder() != nullptr;
  wire({.decoder = std::make_unique<NoPictures>()});
  const ImageDecoder* first = tc.decoder();
  ASSERT_NE(first, nullptr);
  wire({.decoder = std::make_unique<NoPictures>()});
  EXPECT_EQ(tc.decoder(), first);  // a decoder in place stays
  EXPECT_EQ(&pw::host(), &host);  // and so does the host of the first call
  unwire();
  if (!had_one) tc.set_decoder(nullptr);  // the next test makes its own
  EXPECT_NE(&pw::host(), &host);
  EXPECT_EQ(Director::shared().renderer(), nullptr);
}

}  // namespace
