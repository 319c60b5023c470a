// Drawing the engine's quads with SDL_Renderer: big upright pictures as rectangle copies, the rest
// as two triangles per quad through SDL_RenderGeometry, batched while texture and blend stay the same.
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
// Upright quads at least this big (in pixels) are copied as rectangles, which the software
// renderer blits several times faster than it rasterises triangles; smaller ones stay in the
// batch, where a run of them costs one call.
constexpr float kMinCopyArea = 64.0f * 64.0f;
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
  for (auto& [id, uploaded] : textures_)
    if (uploaded.texture) SDL_DestroyTexture(uploaded.texture);
  textures_.clear();
  batch_->vertices.clear();
  batch_->indices.clear();
  batch_->open = false;
}

const SdlRenderer::Uploaded& SdlRenderer::upload(const Texture& texture) {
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
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  u.texture = t;
  u.opaque = true;
  for (std::size_t i = 3; i < img.rgba.size() && u.opaque; i += 4) u.opaque = img.rgba[i] == 255;
  return u;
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
  ++draw_calls_;
  b.vertices.clear();
  b.indices.clear();
  b.open = false;
}

void SdlRenderer::draw(std::span<const Quad> quads) {
  Batch& b = *batch_;
  for (const Quad& q : quads) {
    // Invisible under its blend: nothing would change on the screen.
    if (q.color.a == 0 && q.blend.multiplies_source_alpha()) continue;
    SDL_Texture* texture = nullptr;
    bool opaque = q.color.a == 255;
    if (q.texture) {
      const Uploaded& u = upload(*q.texture);
      if (!u.texture) continue;
      texture = u.texture;
      opaque = opaque && u.opaque;
    }
    int mode = blend_mode(q.blend);
    // An opaque source under a blend that weighs it by its alpha simply replaces the target:
    // copying is several times faster than blending on the software renderer (backgrounds).
    if (opaque && (q.blend == BlendFunc::alpha() || q.blend == premultiplied)) mode = SDL_BLENDMODE_NONE;
    {
      // An upright picture (any scale, flip or colour) of some size: a rectangle copy.
      const Vec2 ex = q.corner[1] - q.corner[0], ey = q.corner[3] - q.corner[0];
      const Vec2 ux = q.uv[1] - q.uv[0], uy = q.uv[3] - q.uv[0];
      const bool upright = texture && std::fabs(ex.y) < 1e-3f && std::fabs(ey.x) < 1e-3f && ex.x > 0 && ey.y > 0 &&
                           ex.x * ey.y >= kMinCopyArea && std::fabs(ux.y) < 1e-6f && std::fabs(uy.x) < 1e-6f;
      if (upright) {
        flush();
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        const float u0 = std::min(q.uv[0].x, q.uv[1].x), u1 = std::max(q.uv[0].x, q.uv[1].x);
        const float v0 = std::min(q.uv[0].y, q.uv[3].y), v1 = std::max(q.uv[0].y, q.uv[3].y);
        SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)),
                     static_cast<int>(std::lround((u1 - u0) * tw)), static_cast<int>(std::lround((v1 - v0) * th))};
        SDL_FRect dst{q.corner[0].x, flip_height_ - q.corner[3].y, ex.x, ey.y};
        int flip = SDL_FLIP_NONE;
        if (ux.x < 0) flip |= SDL_FLIP_HORIZONTAL;
        if (uy.y > 0) flip |= SDL_FLIP_VERTICAL;
        SDL_SetTextureBlendMode(texture, static_cast<SDL_BlendMode>(mode));
        SDL_SetTextureColorMod(texture, q.color.r, q.color.g, q.color.b);
        SDL_SetTextureAlphaMod(texture, q.color.a);
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        ++draw_calls_;
        continue;
      }
    }
    if (b.open && (texture != b.texture || mode != b.mode)) flush();
    if (!b.open) {
      b.texture = texture;
      b.mode = mode;
      b.open = true;
    }
    // SDL's software rasteriser misplaces texels in very large triangles (a background drawn at
    // 768 x 1024 comes out torn), so big quads go as a grid of smaller ones. The quads are affine,
    // so interpolating corners and texture coordinates is exact.
    float edge = std::max({(q.corner[1] - q.corner[0]).length(), (q.corner[3] - q.corner[0]).length()});
    int cells = std::clamp(static_cast<int>(std::ceil(edge / kMaxCellEdge)), 1, 8);
    SDL_Color color{q.color.r, q.color.g, q.color.b, q.color.a};
    auto at = [&](float s, float t, SDL_Vertex& v) {
      // s along bottom left -> bottom right, t along bottom left -> top left.
      Vec2 p = q.corner[0] + (q.corner[1] - q.corner[0]) * s + (q.corner[3] - q.corner[0]) * t;
      Vec2 uv = q.uv[0] + (q.uv[1] - q.uv[0]) * s + (q.uv[3] - q.uv[0]) * t;
      // Engine y grows upwards from the bottom; SDL's grows downwards from the top.
      v.position = {p.x, flip_height_ - p.y};
      v.color = color;
      v.tex_coord = {uv.x, uv.y};
    };
    int base = static_cast<int>(b.vertices.size());
    for (int j = 0; j <= cells; ++j) {
      for (int i = 0; i <= cells; ++i) {
        SDL_Vertex v;
        at(static_cast<float>(i) / static_cast<float>(cells), static_cast<float>(j) / static_cast<float>(cells), v);
        b.vertices.push_back(v);
      }
    }
    int row = cells + 1;
    for (int j = 0; j < cells; ++j) {
      for (int i = 0; i < cells; ++i) {
        int bl = base + j * row + i, br = bl + 1, tl = bl + row, tr = tl + 1;
        for (int k : {bl, br, tr, bl, tr, tl}) b.indices.push_back(k);
      }
    }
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
