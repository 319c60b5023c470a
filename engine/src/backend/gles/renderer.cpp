// Drawing the engine's quads with OpenGL ES 2.0. A frame's quads become one array of vertices
// (four a quad, positions in window pixels) and a list of runs that share texture, blend and
// filter; at the end of the frame the array goes to the vertex buffer in one upload and each run
// is one glDrawElements over a fixed index buffer of two triangles a quad.
//
// Pictures up to half an atlas page on a side share atlas pages, so that a scene's many small
// pictures (a character's parts, the tray's icons) drawn one after another are one run, not one
// draw call each; larger ones get a texture of their own. Every vertex carries its picture's
// rectangle on the page, and the fragment shader holds the texture coordinate to it: a picture
// on a page samples exactly as one alone on its texture, clamped to its edge. Quads with no
// picture show a white texel on the first page, so that one program draws everything.
#include "pw/gles_renderer.h"

#include "atlas_packer.h"
#include "core/quad_placement.h"
#include "pw/log.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace pw {

namespace {

constexpr char kVertexShader[] = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
attribute vec4 a_rect;
uniform vec2 u_to_clip;
varying vec2 v_uv;
varying vec4 v_color;
varying vec4 v_rect;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_rect = a_rect;
  gl_Position = vec4(a_position * u_to_clip - 1.0, 0.0, 1.0);
}
)";

// Texture coordinates of large pictures need more than mediump's ten bits to hit the right texel.
constexpr char kFragmentShader[] = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_color;
varying vec4 v_rect;  // the centres of the picture's corner texels: min u, min v, max u, max v
void main() {
  gl_FragColor = texture2D(u_texture, clamp(v_uv, v_rect.xy, v_rect.zw)) * v_color;
}
)";

enum Attribute : GLuint { attr_position = 0, attr_uv = 1, attr_color = 2, attr_rect = 3 };

struct Vertex {
  float x, y, u, v;
  std::uint8_t r, g, b, a;
  float rect[4];
};

// Atlas pages are this large (or the device's largest texture, when smaller): every GLES 2 phone
// of note has 2048.
constexpr int kAtlasPage = 2048;

// Two triangles a quad over 16-bit indices: a run longer than this is split.
constexpr int kMaxQuadsPerBatch = 65536 / 4;

// Colour and alpha factors of one glBlendFuncSeparate.
struct GlBlend {
  GLenum src_rgb, dst_rgb, src_alpha, dst_alpha;
  constexpr bool operator==(const GlBlend&) const = default;
};

// The software renderer's built-in modes, destination alpha included: alpha blending keeps the
// target opaque (alpha = As + Ad (1 - As)); additive leaves the target's alpha as it is and
// weighs the source by its alpha under (1, 1) too. Premultiplied alpha is drawn as alpha blending
// there, so here as well.
struct BuiltinBlend {
  BlendFunc blend;
  GlBlend gl;
};
constexpr GlBlend kAlphaBlend{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
constexpr GlBlend kAddBlend{GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE};
constexpr BuiltinBlend kBuiltinBlends[] = {
    {BlendFunc::alpha(), kAlphaBlend},
    {{blend_src_alpha, blend_one}, kAddBlend},
    {{blend_one, blend_one}, kAddBlend},
    {{blend_one, blend_one_minus_src_alpha}, kAlphaBlend},
};

bool known_factor(int f) {
  switch (f) {
    case blend_zero: case blend_one: case blend_src_color: case blend_one_minus_src_color: case blend_src_alpha:
    case blend_one_minus_src_alpha: case blend_dst_alpha: case blend_one_minus_dst_alpha: case blend_dst_color:
    case blend_one_minus_dst_color:
      return true;
    default:
      return false;
  }
}

// Alpha follows the colour's factors, as a single GL blend function would weigh it.
GLenum alpha_factor(int f) {
  switch (f) {
    case blend_src_color: return GL_SRC_ALPHA;
    case blend_one_minus_src_color: return GL_ONE_MINUS_SRC_ALPHA;
    case blend_dst_color: return GL_DST_ALPHA;
    case blend_one_minus_dst_color: return GL_ONE_MINUS_DST_ALPHA;
    default: return static_cast<GLenum>(f);
  }
}


GLuint compile(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    char info[512] = "";
    glGetShaderInfoLog(shader, sizeof info, nullptr, info);
    log_warning("render: the %s shader does not compile: %s", kind == GL_VERTEX_SHADER ? "vertex" : "fragment", info);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

struct GlesRenderer::Device {
  struct Run {
    GLuint texture;
    GlBlend blend;
    TextureFilter filter;
    int first, count;  // quads
  };

  // Where a picture is: its GL texture (0: refused or failed, not drawn and not tried again) and
  // its texels there.
  struct Placement {
    GLuint texture = 0;
    int x = 0, y = 0, w = 0, h = 0;  // texels on the texture
    int side_w = 1, side_h = 1;      // the texture's size
    Vec2 uv(Vec2 at) const {
      return {(static_cast<float>(x) + at.x * static_cast<float>(w)) / static_cast<float>(side_w),
              (static_cast<float>(y) + at.y * static_cast<float>(h)) / static_cast<float>(side_h)};
    }
  };

  bool made = false;
  bool broken = false;  // no program: frames are cleared and nothing is drawn
  GLuint program = 0, vertex_buffer = 0, index_buffer = 0;
  GLint to_clip = -1, sampler = -1;
  int max_side = 0;
  std::unordered_map<std::uint64_t, Placement> textures;  // by texture id
  Placement white;
  AtlasPacker atlas{kAtlasPage};
  std::vector<GLuint> pages;                  // the atlas's textures
  std::vector<GLuint> own;                    // textures of one picture each
  std::unordered_map<GLuint, GLint> filters;  // as last set on each GL texture
  std::unordered_set<std::uint64_t> warned_blends;  // (src, dst) pairs reported once

  float width = 0, height = 0;  // the window, in pixels
  std::vector<Vertex> vertices;
  std::vector<Run> runs;
  bool warned_not_finite = false;

  void make(int& max_texture_size);
  void forget() { *this = Device{}; }
  void destroy();
  GLuint new_texture(int w, int h, const void* pixels);
  // The picture on an atlas page or a texture of its own; a placement without texture when it
  // cannot be had.
  Placement place(int w, int h, const std::uint8_t* rgba);
  const Placement& upload(const Texture& texture, int& uploads);
  GlBlend blend(BlendFunc f);
  // Adds q to the frame; false when nothing of it reaches the target.
  bool add(const Quad& q, const Placement& at, const Texture* picture, GlBlend blend, TextureFilter filter);
};

void GlesRenderer::Device::make(int& max_texture_size) {
  made = true;
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  max_texture_size = max_side = largest;
  atlas = AtlasPacker(std::min(kAtlasPage, max_side));
  GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader), fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
  if (vs && fs) {
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glBindAttribLocation(program, attr_position, "a_position");
    glBindAttribLocation(program, attr_uv, "a_uv");
    glBindAttribLocation(program, attr_color, "a_color");
    glBindAttribLocation(program, attr_rect, "a_rect");
    glLinkProgram(program);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
      char info[512] = "";
      glGetProgramInfoLog(program, sizeof info, nullptr, info);
      log_warning("render: the quad program does not link: %s", info);
      glDeleteProgram(program);
      program = 0;
    }
  }
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
  if (!program) {
    log_warning("render: OpenGL ES cannot draw here; frames stay black");
    broken = true;
    return;
  }
  to_clip = glGetUniformLocation(program, "u_to_clip");
  sampler = glGetUniformLocation(program, "u_texture");

  std::vector<GLushort> indices;
  indices.reserve(static_cast<std::size_t>(kMaxQuadsPerBatch) * 6);
  for (int q = 0; q < kMaxQuadsPerBatch; ++q) {
    const auto b = static_cast<GLushort>(q * 4);
    // Corners bottom left, bottom right, top right, top left.
    for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<GLushort>(b + k));
  }
  glGenBuffers(1, &index_buffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &vertex_buffer);

  const std::uint8_t texel[4] = {255, 255, 255, 255};
  white = place(1, 1, texel);
}

void GlesRenderer::Device::destroy() {
  for (GLuint name : pages) glDeleteTextures(1, &name);
  for (GLuint name : own) glDeleteTextures(1, &name);
  if (vertex_buffer) glDeleteBuffers(1, &vertex_buffer);
  if (index_buffer) glDeleteBuffers(1, &index_buffer);
  if (program) glDeleteProgram(program);
  forget();
}

GLuint GlesRenderer::Device::new_texture(int w, int h, const void* pixels) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  // Non-power-of-two textures are complete in GLES 2 only clamped and without mipmaps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  filters[name] = GL_NEAREST;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  return name;
}

GlesRenderer::Device::Placement GlesRenderer::Device::place(int w, int h, const std::uint8_t* rgba) {
  Placement p;
  p.w = w, p.h = h;
  // Rows from the top: texture coordinate v = 0 is the picture's top row, as the quads have it.
  const int side = atlas.page_side();
  std::optional<AtlasPacker::Spot> spot;
  if (2 * w <= side && 2 * h <= side) spot = atlas.place(w, h);
  if (spot) {
    while (static_cast<int>(pages.size()) <= spot->page) pages.push_back(new_texture(side, side, nullptr));
    p.texture = pages[static_cast<std::size_t>(spot->page)];
    p.x = spot->x, p.y = spot->y, p.side_w = side, p.side_h = side;
    glBindTexture(GL_TEXTURE_2D, p.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, p.x, p.y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  } else {
    p.texture = new_texture(w, h, rgba);
    own.push_back(p.texture);
    p.side_w = w, p.side_h = h;
  }
  return p;
}

const GlesRenderer::Device::Placement& GlesRenderer::Device::upload(const Texture& texture, int& uploads) {
  auto [it, inserted] = textures.try_emplace(texture.id());
  Placement& p = it->second;
  if (!inserted) return p;
  const Image& img = texture.image();
  if (img.width <= 0 || img.height <= 0 ||
      img.rgba.size() != static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 4) {
    log_warning("render: texture \"%s\" has no usable pixels (%d x %d, %zu bytes); not drawn", texture.name().c_str(),
                img.width, img.height, img.rgba.size());
    return p;
  }
  if (img.width > max_side || img.height > max_side) {
    log_warning("render: texture \"%s\" is %d x %d, beyond this device's largest texture of %d; not drawn",
                texture.name().c_str(), img.width, img.height, max_side);
    return p;
  }
  while (glGetError() != GL_NO_ERROR) {
  }
  p = place(img.width, img.height, img.rgba.data());
  if (GLenum e = glGetError(); e != GL_NO_ERROR) {
    log_warning("render: cannot upload texture \"%s\" (%d x %d): GL error 0x%04x; not drawn", texture.name().c_str(),
                img.width, img.height, e);
    p.texture = 0;
    return p;
  }
  ++uploads;
  return p;
}

GlBlend GlesRenderer::Device::blend(BlendFunc f) {
  for (const BuiltinBlend& b : kBuiltinBlends)
    if (b.blend == f) return b.gl;
  if (known_factor(f.src) && known_factor(f.dst))
    return {static_cast<GLenum>(f.src), static_cast<GLenum>(f.dst), alpha_factor(f.src), alpha_factor(f.dst)};
  auto key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(f.src)) << 32) | static_cast<std::uint32_t>(f.dst);
  if (warned_blends.insert(key).second)
    log_warning("render: blend function (%d, %d) is not available here; drawn as alpha blending", f.src, f.dst);
  return kAlphaBlend;
}

bool GlesRenderer::Device::add(const Quad& q, const Placement& at, const Texture* picture, GlBlend gl_blend,
                               TextureFilter filter) {
  Vec2 corner[4];
  Vec2 uv[4];
  std::copy(q.corner, q.corner + 4, corner);
  std::copy(q.uv, q.uv + 4, uv);
  const int pw = picture ? picture->width() : 0, ph = picture ? picture->height() : 0;
  if (auto copy = upright_copy(q, pw, ph, height, width, height)) {
    // Upright: on the whole pixels and texels the software renderer copies.
    if (copy->empty || copy->dst_w <= 0 || copy->dst_h <= 0) return false;
    const auto x0 = static_cast<float>(copy->dst_x), x1 = static_cast<float>(copy->dst_x + copy->dst_w);
    const float y0 = height - static_cast<float>(copy->dst_y + copy->dst_h), y1 = height - static_cast<float>(copy->dst_y);
    float u0 = 0, u1 = 1, v_top = 0, v_bottom = 1;
    if (picture) {
      u0 = static_cast<float>(copy->src_x) / static_cast<float>(pw);
      u1 = static_cast<float>(copy->src_x + copy->src_w) / static_cast<float>(pw);
      v_top = static_cast<float>(copy->src_y) / static_cast<float>(ph);
      v_bottom = static_cast<float>(copy->src_y + copy->src_h) / static_cast<float>(ph);
    }
    if (copy->flip_x) std::swap(u0, u1);
    if (copy->flip_y) std::swap(v_top, v_bottom);
    const Vec2 placed[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    const Vec2 texels[4] = {{u0, v_bottom}, {u1, v_bottom}, {u1, v_top}, {u0, v_top}};
    std::copy(placed, placed + 4, corner);
    std::copy(texels, texels + 4, uv);
  }
  float lo_x = corner[0].x, hi_x = lo_x, lo_y = corner[0].y, hi_y = lo_y;
  for (const Vec2& c : corner) lo_x = std::min(lo_x, c.x), hi_x = std::max(hi_x, c.x), lo_y = std::min(lo_y, c.y), hi_y = std::max(hi_y, c.y);
  if (hi_x <= 0 || hi_y <= 0 || lo_x >= width || lo_y >= height) return false;  // nothing on the target
  if (lo_x < -width || lo_y < -height || hi_x > 2 * width || hi_y > 2 * height) {
    // Far beyond the target: only the part of the parallelogram that can reach it (and a pixel
    // round it), so that no coordinate the rasteriser cannot place to the pixel reaches it. The
    // map is affine, so the target's corners taken back through it bound that part; in double, as
    // the edges of a quad scaled beyond reason overflow a float's square.
    const Vec2 o = q.corner[0];
    const double ex = q.corner[1].x - o.x, ey = q.corner[1].y - o.y, fx = q.corner[3].x - o.x, fy = q.corner[3].y - o.y;
    const double det = ex * fy - ey * fx;
    if (!(std::fabs(det) > 1e-9) || !std::isfinite(det)) return false;
    double s0 = 1, s1 = 0, t0 = 1, t1 = 0;
    for (Vec2 p : {Vec2{-1, -1}, Vec2{width + 1, -1}, Vec2{width + 1, height + 1}, Vec2{-1, height + 1}}) {
      const double dx = static_cast<double>(p.x) - o.x, dy = static_cast<double>(p.y) - o.y;
      const double s = (dx * fy - dy * fx) / det, t = (ex * dy - ey * dx) / det;
      s0 = std::min(s0, s), s1 = std::max(s1, s), t0 = std::min(t0, t), t1 = std::max(t1, t);
    }
    s0 = std::max(s0, 0.0), s1 = std::min(s1, 1.0), t0 = std::max(t0, 0.0), t1 = std::min(t1, 1.0);
    if (!(s0 < s1 && t0 < t1)) return false;
    auto lerp = [&](double s, double t, Vec2 a0, Vec2 a_s, Vec2 a_t) {
      return Vec2{static_cast<float>(a0.x + (a_s.x - a0.x) * s + (a_t.x - a0.x) * t),
                  static_cast<float>(a0.y + (a_s.y - a0.y) * s + (a_t.y - a0.y) * t)};
    };
    const double st[4][2] = {{s0, t0}, {s1, t0}, {s1, t1}, {s0, t1}};
    for (int i = 0; i < 4; ++i) {
      corner[i] = lerp(st[i][0], st[i][1], q.corner[0], q.corner[1], q.corner[3]);
      uv[i] = lerp(st[i][0], st[i][1], q.uv[0], q.uv[1], q.uv[3]);
    }
  }
  const GLuint texture = at.texture;
  const bool continues = !runs.empty() && runs.back().texture == texture && runs.back().blend == gl_blend &&
                         runs.back().filter == filter && runs.back().count < kMaxQuadsPerBatch;
  if (continues)
    ++runs.back().count;
  else
    runs.push_back({texture, gl_blend, filter, static_cast<int>(vertices.size() / 4), 1});
  // The centres of the picture's corner texels.
  const Vec2 lo = at.uv({0.5f / static_cast<float>(at.w), 0.5f / static_cast<float>(at.h)});
  const Vec2 hi = at.uv({1 - 0.5f / static_cast<float>(at.w), 1 - 0.5f / static_cast<float>(at.h)});
  for (int i = 0; i < 4; ++i) {
    const Vec2 t = at.uv(uv[i]);
    vertices.push_back({corner[i].x, corner[i].y, t.x, t.y, q.color.r, q.color.g, q.color.b, q.color.a, {lo.x, lo.y, hi.x, hi.y}});
  }
  return true;
}

GlesRenderer::GlesRenderer() : device_(std::make_unique<Device>()) {}

GlesRenderer::~GlesRenderer() { device_->destroy(); }

void GlesRenderer::invalidate_device_objects() {
  device_->forget();
  texture_uploads_ = 0;
}

void GlesRenderer::begin_frame(Size window) {
  Device& d = *device_;
  if (!d.made) d.make(max_texture_size_);
  d.width = std::max(window.width, 1.0f);
  d.height = std::max(window.height, 1.0f);
  d.vertices.clear();
  d.runs.clear();
  draw_calls_ = 0;

  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DITHER);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glViewport(0, 0, width(), height());
}

int GlesRenderer::width() const { return static_cast<int>(std::lround(device_->width)); }
int GlesRenderer::height() const { return static_cast<int>(std::lround(device_->height)); }

void GlesRenderer::draw(std::span<const Quad> quads) {
  Device& d = *device_;
  if (d.broken || !d.made) return;
  for (const Quad& q : quads) {
    // Invisible under its blend: nothing would change on the screen.
    if (q.color.a == 0 && q.blend.multiplies_source_alpha()) continue;
    if (!finite_quad(q)) {
      if (!d.warned_not_finite) log_warning("render: a quad with a corner that is not a finite number; not drawn");
      d.warned_not_finite = true;
      continue;
    }
    const Device::Placement& at = q.texture ? d.upload(*q.texture, texture_uploads_) : d.white;
    if (!at.texture) continue;
    d.add(q, at, q.texture, d.blend(q.blend), filter_);
  }
}

void GlesRenderer::flush() {
  Device& d = *device_;
  if (d.runs.empty()) return;
  glUseProgram(d.program);
  glUniform2f(d.to_clip, 2.0f / d.width, 2.0f / d.height);
  glUniform1i(d.sampler, 0);
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  glBindBuffer(GL_ARRAY_BUFFER, d.vertex_buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.vertices.size() * sizeof(Vertex)), d.vertices.data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.index_buffer);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(attr_position);
  glEnableVertexAttribArray(attr_uv);
  glEnableVertexAttribArray(attr_color);
  glEnableVertexAttribArray(attr_rect);

  GLuint bound = 0;
  std::optional<GlBlend> blend;
  // Each run's quads lie within one block of kMaxQuadsPerBatch quads from the run's start; the
  // vertex pointers start at the block so that 16-bit indices reach them.
  for (const Device::Run& run : d.runs) {
    if (run.texture != bound) glBindTexture(GL_TEXTURE_2D, run.texture);
    bound = run.texture;
    const GLint filter = run.filter == TextureFilter::linear ? GL_LINEAR : GL_NEAREST;
    if (GLint& current = d.filters[run.texture]; current != filter) {
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
      current = filter;
    }
    if (blend != run.blend) glBlendFuncSeparate(run.blend.src_rgb, run.blend.dst_rgb, run.blend.src_alpha, run.blend.dst_alpha);
    blend = run.blend;
    const std::size_t base = static_cast<std::size_t>(run.first) * 4 * sizeof(Vertex);
    glVertexAttribPointer(attr_position, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + offsetof(Vertex, x)));
    glVertexAttribPointer(attr_uv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + offsetof(Vertex, u)));
    glVertexAttribPointer(attr_color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Vertex, r)));
    glVertexAttribPointer(attr_rect, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + offsetof(Vertex, rect)));
    glDrawElements(GL_TRIANGLES, run.count * 6, GL_UNSIGNED_SHORT, nullptr);
    ++draw_calls_;
  }
  d.vertices.clear();
  d.runs.clear();
}

void GlesRenderer::end_frame() { flush(); }

bool GlesRenderer::read_pixels(Image& out) {
  Device& d = *device_;
  if (!d.made) return false;
  flush();
  const int w = width(), h = height();
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  std::vector<std::uint8_t> bottom_up(row * static_cast<std::size_t>(h));
  while (glGetError() != GL_NO_ERROR) {
  }
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
  if (GLenum e = glGetError(); e != GL_NO_ERROR) {
    log_warning("render: cannot read the frame back: GL error 0x%04x", e);
    return false;
  }
  out.width = w;
  out.height = h;
  out.rgba.resize(bottom_up.size());
  // GL's rows count from the bottom, the image's from the top.
  for (int r = 0; r < h; ++r)
    std::copy_n(bottom_up.data() + row * static_cast<std::size_t>(h - 1 - r), row, out.rgba.data() + row * static_cast<std::size_t>(r));
  // The screen is opaque, whatever a blend left in the target's alpha.
  for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  return true;
}

}  // namespace pw
