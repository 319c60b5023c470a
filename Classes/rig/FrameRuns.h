#pragma once
// Frame lists written as runs of numbers: "1..11,14,11..1" is 1, 2, ..., 11, then 14, then
// 11, 10, ..., 1. The rig keeps its blink and mouth sequences in this form.
#include "pw/action.h"

#include <string>
#include <string_view>
#include <vector>

// The frame numbers of a run list. A malformed item is skipped with a warning.
std::vector<int> parse_frame_runs(std::string_view runs);

// "changes_char<character>_eye_ani_<side>_<n>.png" for every frame of `runs`; side is 'L' or 'R'.
std::vector<std::string> eyelid_frame_files(int character, char side, std::string_view runs);
// "char<character>_lips_<n>.png" for every frame of `runs`.
std::vector<std::string> mouth_frame_files(int character, std::string_view runs);

// The same as animations, loaded through the texture cache.
pw::Animation eyelid_animation(int character, char side, std::string_view runs, float delay_per_frame);
pw::Animation mouth_animation(int character, std::string_view runs, float delay_per_frame);
