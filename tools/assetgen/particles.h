#pragma once
// The game's particle systems as XML property lists, and the small textures they draw with. Each file
// gets a stamp under <out_dir>/.stamps/ so that unchanged content is not rewritten.
#include <string>
#include <vector>

// Writes every named .plist into out_dir, together with every texture of particle_texture_names();
// `force` rewrites files whose stamp matches. Returns the number of files that could not be written
// (each one is reported on standard error).
int generate_particles(const std::vector<std::string>& plist_names, const std::string& out_dir, bool force);

// The PNG textures that generate_particles writes beside the particle files (the particle files that
// carry their texture inside need none).
const std::vector<std::string>& particle_texture_names();
