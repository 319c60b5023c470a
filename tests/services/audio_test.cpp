// The headless recorder keeps the newest calls only, so a long run does not grow with every sound.
#include "pw/audio.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace pw
