#include "pw/dump.h"

#include "pw/menu.h"
#include "pw/particles.h"
#include "pw/sprite.h"
#include "pw/trace.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace pw {

namespace {

// Each number exactly: the shortest text that reads back as the same float. Six digits would hide
// what a far-off node's position is (a node parked at a million is known only to tens of units), and
// dumps from two processors are compared to a hundredth of a unit.
std::string num(float v) {
  if (!std::isfinite(v)) return "0";
  // The fewest significant digits that read back as V (nine always do); the browser's library has
  // no float to_chars.
  char buf[32];
  for (int digits = 6; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
    if (std::strtof(buf, nullptr) == v) break;
  }
  return buf;
}

std::string pair(float a, float b) { return "[" + num(a) + "," + num(b) + "]"; }
std::string box(const Rect& r) {
  return "[" + num(r.origin.x) + "," + num(r.origin.y) + "," + num(r.size.width) + "," + num(r.size.height) + "]";
}

// A particle system has no content of its own: what it is, whether it still emits, and its boxes
// are those around its live particles (kept in world space).
void write_particles(const ParticleSystem& p, std::string& out) {
  out += ",\"file\":" + (p.file().empty() ? std::string("null") : json_quote(p.file()));
  out += std::string(",\"emitting\":") + (p.active() ? "true" : "false");
  out += ",\"live\":" + std::to_string(p.particle_count());
  const bool live = p.particle_count() > 0;
  const Rect world = live ? p.particle_box() : p.world_box();
  Rect local = p.bounding_box();
  if (live) local = p.parent() ? p.parent()->node_to_world().inverse().apply(world) : world;
  out += ",\"box\":" + box(local);
  out += ",\"world\":" + box(world);
}

void write(const Node& n, std::string& out) {
  out += "{\"kind\":\"";
  out += kind_name(n.kind());
  out += "\",\"image\":";
  std::string img = shown_image(n);
  bool has_image = n.kind() == NodeKind::sprite || n.kind() == NodeKind::item;
  out += has_image && !img.empty() ? json_quote(img) : "null";
  if (!n.name().empty()) out += ",\"name\":" + json_quote(n.name());
  out += ",\"tag\":" + std::to_string(n.tag());
  out += ",\"z\":" + std::to_string(n.z_order());
  out += ",\"pos\":" + pair(n.position().x, n.position().y);
  out += ",\"anchor\":" + pair(n.anchor().x, n.anchor().y);
  out += ",\"scale\":" + pair(n.scale_x(), n.scale_y());
  out += ",\"rotation\":" + num(n.rotation());
  out += ",\"opacity\":" + std::to_string(n.opacity());
  out += std::string(",\"visible\":") + (n.visible() ? "true" : "false");
  if (n.kind() == NodeKind::particles) {
    write_particles(static_cast<const ParticleSystem&>(n), out);
  } else {
    out += ",\"box\":" + box(n.bounding_box());
    out += ",\"world\":" + box(n.world_box());
  }
  out += ",\"children\":[";
  bool first = true;
  for (const auto& c : n.children()) {
    if (!first) out += ",";
    first = false;
    write(*c, out);
  }
  out += "]}";
}

}  // namespace

std::string shown_image(const Node& node) {
  if (node.kind() == NodeKind::sprite) return static_cast<const Sprite&>(node).image_name();
  if (node.kind() == NodeKind::item) return static_cast<const MenuItem&>(node).image_name();
  if (node.kind() == NodeKind::particles) return static_cast<const ParticleSystem&>(node).file();
  return {};
}

std::string dump_node_json(const Node& node) {
  std::string out;
  write(node, out);
  return out;
}

std::string dump_scene_json(const Node& scene, const std::string& scene_name, Size window) {
  std::string out = "{\"scene\":" + json_quote(scene_name) + ",\"window\":" + pair(window.width, window.height) +
                    ",\"root\":";
  write(scene, out);
  out += "}\n";
  return out;
}

}  // namespace pw
