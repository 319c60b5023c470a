#pragma once
// The game's sounds: spoken lines (espeak-ng), effects, tool loops and music (sox), all encoded to MP3
// with lame. Each file gets a stamp under <out_dir>/.stamps/ so that an unchanged recipe is not redone.
#include <string>
#include <vector>

// Writes every named .mp3 into out_dir; `force` redoes files whose stamp matches. Returns the number of
// files that could not be made (each one is reported on standard error).
int generate_sounds(const std::vector<std::string>& mp3_names, const std::string& out_dir, bool force);
