// The headless recorder keeps the newest calls only, so a long run does not grow with every sound.
#include "pw/audio.h"

#include "capture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace pw {
namespace {

TEST(RecordingAudio, KeepsABoundedTailOfTheCalls) {
  RecordingAudioDevice device;
  constexpr unsigned kCalls = 100000;
  for (unsigned id = 1; id <= kCalls; ++id) device.play_effect(id, "bubble " + std::to_string(id) + ".mp3", false);
  device.stop_all_effects();
  ASSERT_EQ(device.records().size(), RecordingAudioDevice::kKept);
  EXPECT_EQ(device.dropped(), kCalls + 1 - RecordingAudioDevice::kKept);
  EXPECT_EQ(device.records().back().op, "stop-all");
  const AudioRecord& oldest = device.records().front();
  EXPECT_EQ(oldest.id, kCalls + 2 - RecordingAudioDevice::kKept);
  EXPECT_EQ(oldest.path, "bubble " + std::to_string(oldest.id) + ".mp3");
  device.clear();
  EXPECT_TRUE(device.records().empty());
  EXPECT_EQ(device.dropped(), 0u);
}

// A folder named like a sound is reported as what it is, not as a missing file; a name with nothing
// behind it is missing. Neither is played.
TEST(AudioFiles, AFolderNamedLikeASoundIsSaidToBeOne) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::path(::testing::TempDir()) / "pw-audio-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path root = pattern;
  fs::create_directories(root / "a folder.mp3");
  Audio& audio = Audio::shared();
  audio.set_asset_root(root.string());
  testing::Capture capture;
  audio.play_effect("a folder.mp3");
  audio.play_effect("never made.mp3");
  const auto warnings = capture.warnings();
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_THAT(warnings[0], ::testing::HasSubstr("\"a folder.mp3\" is not a file"));
  EXPECT_THAT(warnings[0], ::testing::HasSubstr("is a folder"));
  EXPECT_THAT(warnings[1], ::testing::HasSubstr("missing sound file \"never made.mp3\""));
  audio.set_asset_root({});
  fs::remove_all(root);
}

}  // namespace
}  // namespace pw
