#pragma once
// The running scene as a JSON tree (the desktop program's dumps, and tests).
#include "pw/node.h"

#include <string>

namespace pw {

// {"scene": NAME, "window": [W, H], "root": NODE}; NODE has kind, image, tag, z, pos, anchor, scale,
// rotation, opacity, visible, box (in the parent's coordinates), world (on the screen) and children.
// Particle systems add file, emitting and live (the number of live particles); their boxes are those
// around the live particles.
std::string dump_scene_json(const Node& scene, const std::string& scene_name, Size window);
std::string dump_node_json(const Node& node);

// The file name of the picture a node shows now (sprites and items), else empty.
std::string shown_image(const Node& node);

}  // namespace pw
