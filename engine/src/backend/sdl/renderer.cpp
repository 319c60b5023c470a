// Drawing the engine's quads with SDL_Renderer. Upright quads (any scale, flip, colour) are
// rectangle copies, which the software renderer blits; only turned or sheared quads go as
// triangles through SDL_RenderGeometry, batched while texture and blend stay the same. Quads are
// cut to the part that can reach the target first, so no coordinate far outside it reaches SDL.
// Offscreen, turned quads under copy, alpha or additive blending are drawn into the surface by
// quad_raster instead: SDL's software triangles cost several times more (a tilted character).
#include "quad_raster.h"

#include "core/quad_placement.h"

#include "pw/log.h"
#include "pw/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace pw {

namespace {

struct FactorName {
  int gl;
  SDL_BlendFactor sdl;
};

constexpr FactorName factor_table[] = {
    {blend_zero, SDL_BLENDFACTOR_ZERO},
    {blend_one, SDL_BLENDFACTOR_ONE},
    {blend_src_color, SDL_BLENDFACTOR_SRC_COLOR},
    {blend_one_minus_src_color, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR},
    {blend_src_alpha, SDL_BLENDFACTOR_SRC_ALPHA},
    {blend_one_minus_src_alpha, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA},
    {blend_dst_alpha, SDL_BLENDFACTOR_DST_ALPHA},
    {blend_one_minus_dst_alpha, SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA},
    {blend_dst_color, SDL_BLENDFACTOR_DST_COLOR},
    {blend_one_minus_dst_color, SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR},
};

std::optional<SDL_BlendFactor> sdl_factor(int gl) {
  for (const FactorName& f : factor_table)
    if (f.gl == gl) return f.sdl;
  return std::nullopt;
}

// Pairs that SDL's own modes draw on every renderer. The additive ones differ for translucent
// sources under (1, 1), but particle textures fade through their alpha anyway.
struct BuiltinMode {
  BlendFunc blend;
  SDL_BlendMode mode;
};

constexpr BuiltinMode builtin_modes[] = {
    {{blend_src_alpha, blend_one_minus_src_alpha}, SDL_BLENDMODE_BLEND},
    {{blend_src_alpha, blend_one}, SDL_BLENDMODE_ADD},
    {{blend_one, blend_one}, SDL_BLENDMODE_ADD},
};

// Premultiplied alpha has no built-in mode; alpha blending keeps its shape and is the nearest.
constexpr BlendFunc premultiplied{blend_one, blend_one_minus_src_alpha};

std::optional<SDL_BlendMode> composed(BlendFunc blend) {
  auto src = sdl_factor(blend.src);
  auto dst = sdl_factor(blend.dst);
  if (!src || !dst) return std::nullopt;
  // Alpha follows the same factors as the colour, as a single GL blend function would.
  auto alpha_factor = [](SDL_BlendFactor f) {
    switch (f) {
      case SDL_BLENDFACTOR_SRC_COLOR: return SDL_BLENDFACTOR_SRC_ALPHA;
      case SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR: return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
      case SDL_BLENDFACTOR_DST_COLOR: return SDL_BLENDFACTOR_DST_ALPHA;
      case SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR: return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
      default: return f;
    }
  };
  return SDL_ComposeCustomBlendMode(*src, *dst, SDL_BLENDOPERATION_ADD, alpha_factor(*src), alpha_factor(*dst),
                                    SDL_BLENDOPERATION_ADD);
}

// Whether this renderer accepts composed blend modes (the software renderer does not).
bool probe_custom_blend(SDL_Renderer* renderer) {
  SDL_Texture* probe = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
  if (!probe) return false;
  bool ok = SDL_SetTextureBlendMode(probe, *composed(premultiplied)) == 0;
  SDL_DestroyTexture(probe);
  return ok;
}

}  // namespace

struct SdlRenderer::Batch {
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  SDL_Texture* texture = nullptr;
  int mode = SDL_BLENDMODE_BLEND;
  bool open = false;
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer), surface_(surface), batch_(std::make_unique<Batch>()) {
  custom_blend_ = probe_custom_blend(renderer_);
  flip_height_ = output_size().height;
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // The software renderer's triangles sample the nearest texel; its copies do the same, so that
  // both paths show one picture. Graphics cards filter.
  scale_mode_ = software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
}

std::unique_ptr<SdlRenderer> SdlRenderer::create_for_window(SDL_Window* window) {
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!r) {
    log_warning("render: cannot create a renderer for the window: %s", SDL_GetError());
    return nullptr;
  }
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, nullptr));
}

namespace {
// The textures' own format: opaque pictures then copy without any conversion.
constexpr Uint32 offscreen_format = SDL_PIXELFORMAT_RGBA32;
// The longest quad edge drawn as one pair of triangles, in pixels.
constexpr float kMaxCellEdge = 256.0f;
}

std::unique_ptr<SdlRenderer> SdlRenderer::create_offscreen(int width, int height) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, offscreen_format);
  SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!r) {
    log_warning("render: cannot create an offscreen %d x %d surface: %s", width, height, SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, surface));
}

SdlRenderer::~SdlRenderer() {
  invalidate_device_objects();
  SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

bool SdlRenderer::resize_offscreen(int width, int height) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, offscreen_format);
  SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!r) {
    log_warning("render: cannot resize the offscreen surface to %d x %d: %s", width, height, SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return false;
  }
  invalidate_device_objects();
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
  renderer_ = r;
  surface_ = surface;
  return true;
}

Size SdlRenderer::output_size() const {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return {};
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::invalidate_device_objects() {
  for (auto& [id, uploaded] : textures_) {
    if (uploaded.texture) SDL_DestroyTexture(uploaded.texture);
    for (SDL_Texture* m : uploaded.mirrored)
      if (m) SDL_DestroyTexture(m);
  }
  textures_.clear();
  if (scratch_) SDL_DestroyTexture(scratch_);
  scratch_ = nullptr;
  scratch_w_ = scratch_h_ = 0;
  batch_->vertices.clear();
  batch_->indices.clear();
  batch_->open = false;
}

SdlRenderer::Uploaded& SdlRenderer::upload(const Texture& texture) {
  auto [it, inserted] = textures_.try_emplace(texture.id());
  Uploaded& u = it->second;
  if (!inserted) return u;
  const Image& img = texture.image();
  if (img.width <= 0 || img.height <= 0 ||
      img.rgba.size() != static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 4) {
    log_warning("render: texture \"%s\" has no usable pixels (%d x %d, %zu bytes); not drawn", texture.name().c_str(),
                img.width, img.height, img.rgba.size());
    return u;
  }
  // RGBA bytes in memory order, whatever the machine's endianness.
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
  if (!t || SDL_UpdateTexture(t, nullptr, img.rgba.data(), img.width * 4) != 0) {
    log_warning("render: cannot upload texture \"%s\" (%d x %d): %s; not drawn", texture.name().c_str(), img.width,
                img.height, SDL_GetError());
    if (t) SDL_DestroyTexture(t);
    return u;
  }
  SDL_SetTextureScaleMode(t, static_cast<SDL_ScaleMode>(scale_mode_));
  u.texture = t;
  u.width = img.width;
  u.height = img.height;
  u.opaque = true;
  for (std::size_t i = 3; i < img.rgba.size() && u.opaque; i += 4) u.opaque = img.rgba[i] == 255;
  return u;
}

SDL_Texture* SdlRenderer::mirror(Uploaded& u, const Image& img, int flip) {
  // Mirrored copies are made once, when first drawn: a mirrored copy is a plain blit, where SDL
  // mirrors through a rotation of the picture at every draw.
  SDL_Texture*& m = u.mirrored[flip - 1];
  if (m) return m;
  std::vector<std::uint8_t> pixels(img.rgba.size());
  const std::size_t row = static_cast<std::size_t>(img.width) * 4;
  for (int y = 0; y < img.height; ++y) {
    int from_y = (flip & SDL_FLIP_VERTICAL) ? img.height - 1 - y : y;
    const std::uint8_t* src = img.rgba.data() + row * static_cast<std::size_t>(from_y);
    std::uint8_t* dst = pixels.data() + row * static_cast<std::size_t>(y);
    if (flip & SDL_FLIP_HORIZONTAL) {
      for (int x = 0; x < img.width; ++x)
        std::memcpy(dst + static_cast<std::size_t>(x) * 4, src + static_cast<std::size_t>(img.width - 1 - x) * 4, 4);
    } else {
      std::memcpy(dst, src, row);
    }
  }
  m = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
  if (m && SDL_UpdateTexture(m, nullptr, pixels.data(), img.width * 4) != 0) {
    SDL_DestroyTexture(m);
    m = nullptr;
  }
  if (m) SDL_SetTextureScaleMode(m, static_cast<SDL_ScaleMode>(scale_mode_));
  return m;
}

int SdlRenderer::blend_mode(BlendFunc blend) {
  auto key = std::make_pair(blend.src, blend.dst);
  if (auto it = blend_modes_.find(key); it != blend_modes_.end()) return it->second;
  int mode = SDL_BLENDMODE_BLEND;
  bool found = false;
  for (const BuiltinMode& b : builtin_modes) {
    if (b.blend == blend) {
      mode = b.mode;
      found = true;
    }
  }
  if (!found) {
    auto custom = custom_blend_ ? composed(blend) : std::nullopt;
    if (custom) {
      mode = *custom;
    } else if (!(blend == premultiplied)) {
      log_warning("render: blend function (%d, %d) is not available here; drawn as alpha blending", blend.src,
                  blend.dst);
    }
  }
  blend_modes_.emplace(key, mode);
  return mode;
}

void SdlRenderer::begin_frame(Size window) {
  int w = static_cast<int>(window.width + 0.5f);
  int h = static_cast<int>(window.height + 0.5f);
  if (surface_ && w > 0 && h > 0 && (w != surface_->w || h != surface_->h)) resize_offscreen(w, h);
  flip_height_ = window.height > 0 ? window.height : output_size().height;
  draw_calls_ = 0;
  run_texture_ = nullptr;
  run_mode_ = -1;
  target_w_ = static_cast<float>(surface_ ? surface_->w : static_cast<int>(output_size().width));
  target_h_ = static_cast<float>(surface_ ? surface_->h : static_cast<int>(output_size().height));
  batch_->vertices.clear();
  batch_->indices.clear();
  batch_->open = false;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::flush() {
  Batch& b = *batch_;
  if (!b.open || b.indices.empty()) {
    b.open = false;
    return;
  }
  auto mode = static_cast<SDL_BlendMode>(b.mode);
  if (b.texture)
    SDL_SetTextureBlendMode(b.texture, mode);
  else
    SDL_SetRenderDrawBlendMode(renderer_, mode);
  SDL_RenderGeometry(renderer_, b.texture, b.vertices.data(), static_cast<int>(b.vertices.size()), b.indices.data(),
                     static_cast<int>(b.indices.size()));
  b.vertices.clear();
  b.indices.clear();
  b.open = false;
}

bool SdlRenderer::copy_upright(const Quad& q, Uploaded* uploaded, int mode) {
  SDL_Texture* texture = uploaded ? uploaded->texture : nullptr;
  auto copy = upright_copy(q, texture ? uploaded->width : 0, texture ? uploaded->height : 0, flip_height_, target_w_,
                           target_h_);
  if (!copy) return false;
  if (copy->empty) return true;
  const SDL_Rect src{copy->src_x, copy->src_y, copy->src_w, copy->src_h};
  int flip = (copy->flip_x ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE) | (copy->flip_y ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
  auto blend = static_cast<SDL_BlendMode>(mode);
  if (!software_ && texture) {
    // A graphics card places the rectangle to the sub-pixel and mirrors it for nothing.
    flush();
    SDL_FRect to{copy->left, copy->top, copy->width, copy->height};
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, q.color.r, q.color.g, q.color.b);
    SDL_SetTextureAlphaMod(texture, q.color.a);
    SDL_RenderCopyExF(renderer_, texture, &src, &to, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    return true;
  }
  const SDL_Rect dst{copy->dst_x, copy->dst_y, copy->dst_w, copy->dst_h};
  if (dst.w <= 0 || dst.h <= 0) return true;
  flush();  // triangles queued before land first
  if (!texture) {
    SDL_SetRenderDrawBlendMode(renderer_, blend);
    SDL_SetRenderDrawColor(renderer_, q.color.r, q.color.g, q.color.b, q.color.a);
    SDL_RenderFillRect(renderer_, &dst);
    return true;
  }
  if (flip == SDL_FLIP_NONE) {
    blit(texture, src, dst, blend, q.color);
    return true;
  }
  if (SDL_Texture* mirrored = mirror(*uploaded, q.texture->image(), flip)) {
    // The mirrored copy holds the source rectangle mirrored too.
    SDL_Rect m = src;
    if (flip & SDL_FLIP_HORIZONTAL) m.x = uploaded->width - src.x - src.w;
    if (flip & SDL_FLIP_VERTICAL) m.y = uploaded->height - src.y - src.h;
    blit(mirrored, m, dst, blend, q.color);
    return true;
  }
  SDL_SetTextureBlendMode(texture, blend);
  SDL_SetTextureColorMod(texture, q.color.r, q.color.g, q.color.b);
  SDL_SetTextureAlphaMod(texture, q.color.a);
  SDL_RenderCopyEx(renderer_, texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  return true;
}

void SdlRenderer::blit(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, int blend, Color color) {
  const bool scaled = src.w != dst.w || src.h != dst.h;
  const bool plain = blend == SDL_BLENDMODE_NONE && color == Color{};
  // SDL's software blitter stretches fast only a plain copy; stretching while it tints or blends
  // goes pixel by pixel through its generic code. So a scaled, tinted or blended picture is
  // stretched plainly into a scratch texture first, then blended from there at its own size.
  if (scale_mode_ == SDL_ScaleModeNearest && scaled && !plain && dst.w <= target_w_ && dst.h <= target_h_ &&
      scratch(dst.w, dst.h)) {
    SDL_Rect at{0, 0, dst.w, dst.h};
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetRenderTarget(renderer_, scratch_);
    SDL_RenderCopy(renderer_, texture, &src, &at);
    SDL_SetRenderTarget(renderer_, nullptr);
    texture = scratch_;
    SDL_SetTextureBlendMode(texture, static_cast<SDL_BlendMode>(blend));
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_RenderCopy(renderer_, texture, &at, &dst);
    return;
  }
  SDL_SetTextureBlendMode(texture, static_cast<SDL_BlendMode>(blend));
  SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture, color.a);
  SDL_RenderCopy(renderer_, texture, &src, &dst);
}

bool SdlRenderer::scratch(int w, int h) {
  if (scratch_ && scratch_w_ >= w && scratch_h_ >= h) return true;
  if (scratch_) SDL_DestroyTexture(scratch_);
  // Grown to the largest picture asked for, at most the target: few regrowths.
  scratch_w_ = std::max(scratch_w_, w);
  scratch_h_ = std::max(scratch_h_, h);
  scratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, scratch_w_, scratch_h_);
  if (!scratch_) {
    scratch_w_ = scratch_h_ = 0;
    return false;
  }
  SDL_SetTextureScaleMode(scratch_, SDL_ScaleModeNearest);
  return true;
}

bool SdlRenderer::raster(const Quad& q, int mode) {
  if (!span_raster_ || !software_ || !surface_ || surface_->format->format != offscreen_format) return false;
  RasterBlend blend;
  if (mode == SDL_BLENDMODE_NONE)
    blend = RasterBlend::copy;
  else if (mode == SDL_BLENDMODE_BLEND)
    blend = RasterBlend::alpha;
  else if (mode == SDL_BLENDMODE_ADD)
    blend = RasterBlend::add;
  else
    return false;
  // What SDL has queued lands first.
  flush();
  SDL_RenderFlush(renderer_);
  auto sdl = [&](Vec2 p) { return Vec2{p.x, flip_height_ - p.y}; };
  RasterQuad r;
  r.origin = sdl(q.corner[0]);
  r.es = sdl(q.corner[1]) - r.origin;
  r.et = sdl(q.corner[3]) - r.origin;
  r.uv0 = q.uv[0];
  r.uv_s = q.uv[1] - q.uv[0];
  r.uv_t = q.uv[3] - q.uv[0];
  r.color = q.color;
  r.blend = blend;
  RasterTarget target{static_cast<std::uint8_t*>(surface_->pixels), surface_->w, surface_->h, surface_->pitch};
  raster_quad(target, q.texture ? &q.texture->image() : nullptr, r);
  return true;
}

void SdlRenderer::draw_triangles(const Quad& q, SDL_Texture* texture, int mode) {
  if (raster(q, mode)) return;
  Batch& b = *batch_;
  if (b.open && (texture != b.texture || mode != b.mode)) flush();
  if (!b.open) {
    b.texture = texture;
    b.mode = mode;
    b.open = true;
  }
  // In SDL's coordinates: p(s, t) = origin + s * es + t * et, s along the bottom edge, t up the left.
  auto sdl = [&](Vec2 p) { return Vec2{p.x, flip_height_ - p.y}; };
  Vec2 origin = sdl(q.corner[0]);
  Vec2 es = sdl(q.corner[1]) - origin, et = sdl(q.corner[3]) - origin;
  // Only the part of the unit square that can reach the target (and a pixel round it): the map is
  // affine, so the target's corners taken back through it bound that part. In double: the edges
  // of a quad scaled beyond reason overflow a float's square.
  const double ex = es.x, ey = es.y, fx = et.x, fy = et.y;
  const double det = ex * fy - ey * fx;
  if (!(std::fabs(det) > 1e-9) || !std::isfinite(det)) return;  // no area, or beyond measure
  double s0 = 1, s1 = 0, t0 = 1, t1 = 0;
  for (Vec2 corner : {Vec2{-1, -1}, Vec2{target_w_ + 1, -1}, Vec2{target_w_ + 1, target_h_ + 1}, Vec2{-1, target_h_ + 1}}) {
    const double dx = static_cast<double>(corner.x) - origin.x, dy = static_cast<double>(corner.y) - origin.y;
    const double s = (dx * fy - dy * fx) / det, t = (ex * dy - ey * dx) / det;
    s0 = std::min(s0, s), s1 = std::max(s1, s), t0 = std::min(t0, t), t1 = std::max(t1, t);
  }
  s0 = std::max(s0, 0.0), s1 = std::min(s1, 1.0), t0 = std::max(t0, 0.0), t1 = std::min(t1, 1.0);
  if (!(s0 < s1 && t0 < t1)) return;
  // SDL's software rasteriser misplaces texels in very large triangles (a background drawn at
  // 768 x 1024 comes out torn), so big quads go as a grid of smaller ones. The quads are affine,
  // so interpolating corners and texture coordinates is exact.
  double edge = std::max(std::hypot(ex, ey) * (s1 - s0), std::hypot(fx, fy) * (t1 - t0));
  const int cells = static_cast<int>(std::clamp(std::ceil(edge / kMaxCellEdge), 1.0, 64.0));
  SDL_Color color{q.color.r, q.color.g, q.color.b, q.color.a};
  auto at = [&](double s, double t, SDL_Vertex& v) {
    v.position = {static_cast<float>(origin.x + ex * s + fx * t), static_cast<float>(origin.y + ey * s + fy * t)};
    auto along = [&](float at0, float at_s, float at_t) { return static_cast<float>(at0 + (at_s - at0) * s + (at_t - at0) * t); };
    Vec2 uv{along(q.uv[0].x, q.uv[1].x, q.uv[3].x), along(q.uv[0].y, q.uv[1].y, q.uv[3].y)};
    v.color = color;
    v.tex_coord = {uv.x, uv.y};
  };
  int base = static_cast<int>(b.vertices.size());
  for (int j = 0; j <= cells; ++j) {
    for (int i = 0; i <= cells; ++i) {
      SDL_Vertex v;
      double s = s0 + (s1 - s0) * i / cells;
      double t = t0 + (t1 - t0) * j / cells;
      at(s, t, v);
      b.vertices.push_back(v);
    }
  }
  int row = cells + 1;
  for (int j = 0; j < cells; ++j) {
    for (int i = 0; i < cells; ++i) {
      int bl = base + j * row + i, br = bl + 1, tl = bl + row, tr = tl + 1;
      // Cells wholly off the target cost the rasteriser nothing useful.
      float lo_x = target_w_, hi_x = 0, lo_y = target_h_, hi_y = 0;
      for (int k : {bl, br, tr, tl}) {
        const SDL_FPoint& p = b.vertices[static_cast<std::size_t>(k)].position;
        lo_x = std::min(lo_x, p.x), hi_x = std::max(hi_x, p.x), lo_y = std::min(lo_y, p.y), hi_y = std::max(hi_y, p.y);
      }
      if (hi_x < 0 || hi_y < 0 || lo_x > target_w_ || lo_y > target_h_) continue;
      for (int k : {bl, br, tr, bl, tr, tl}) b.indices.push_back(k);
    }
  }
}

void SdlRenderer::draw(std::span<const Quad> quads) {
  for (const Quad& q : quads) {
    // Invisible under its blend: nothing would change on the screen.
    if (q.color.a == 0 && q.blend.multiplies_source_alpha()) continue;
    if (!finite_quad(q)) {
      if (!warned_not_finite_) log_warning("render: a quad with a corner that is not a finite number; not drawn");
      warned_not_finite_ = true;
      continue;
    }
    SDL_Texture* texture = nullptr;
    bool opaque = q.color.a == 255;
    Uploaded* u = nullptr;
    if (q.texture) {
      u = &upload(*q.texture);
      if (!u->texture) continue;
      texture = u->texture;
      opaque = opaque && u->opaque;
    }
    int mode = blend_mode(q.blend);
    // An opaque source under a blend that weighs it by its alpha simply replaces the target:
    // copying is several times faster than blending on the software renderer (backgrounds).
    if (opaque && (q.blend == BlendFunc::alpha() || q.blend == premultiplied)) mode = SDL_BLENDMODE_NONE;
    if (texture != run_texture_ || mode != run_mode_) ++draw_calls_;
    run_texture_ = texture;
    run_mode_ = mode;
    if (rectangles_ && copy_upright(q, u, mode)) continue;
    draw_triangles(q, texture, mode);
  }
  // The batch stays open: the next call may continue it.
}

void SdlRenderer::end_frame() {
  flush();
  SDL_RenderFlush(renderer_);
}

bool SdlRenderer::read_pixels(Image& out) {
  flush();
  Size size = output_size();
  int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
  if (w <= 0 || h <= 0) return false;
  out.width = w;
  out.height = h;
  out.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) != 0) {
    log_warning("render: cannot read the frame back: %s", SDL_GetError());
    return false;
  }
  // The screen is opaque; composed blend modes may leave odd values in the target's alpha.
  for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  return true;
}

}  // namespace pw
