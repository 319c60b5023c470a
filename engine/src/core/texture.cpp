#include "pw/texture.h"

#include "pw/log.h"

#include <atomic>

namespace pw {

namespace {
std::atomic<std::uint64_t> next_texture_id{1};

// A magenta and white checkerboard: impossible to mistake for real art.
Image make_placeholder_image() {
  Image img;
  img.width = 64;
  img.height = 64;
  img.rgba.resize(64 * 64 * 4);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      bool dark = ((x / 8) + (y / 8)) % 2 == 0;
      std::uint8_t* p = &img.rgba[(y * 64 + x) * 4];
      p[0] = 255;
      p[1] = dark ? 0 : 255;
      p[2] = 255;
      p[3] = 255;
    }
  }
  return img;
}
}  // namespace

Texture::Texture(std::string name, Image image, bool placeholder)
    : name_(std::move(name)), image_(std::move(image)), placeholder_(placeholder), id_(next_texture_id++) {}

TextureCache& TextureCache::shared() {
  static TextureCache cache;
  return cache;
}

void TextureCache::set_decoder(std::unique_ptr<ImageDecoder> decoder) { decoder_ = std::move(decoder); }
void TextureCache::set_asset_root(std::string root) { root_ = std::move(root); }

TexturePtr TextureCache::placeholder() {
  if (!placeholder_) placeholder_ = std::make_shared<Texture>("<placeholder>", make_placeholder_image(), true);
  return placeholder_;
}

TexturePtr TextureCache::fail(const std::string& file, const char* why) {
  if (strict_)
    log_error("texture: cannot load \"%s\": %s", file.c_str(), why);
  else
    log_warning("texture: cannot load \"%s\": %s", file.c_str(), why);
  // Cached under the name so the warning is given once and the placeholder is shared.
  auto tex = std::make_shared<Texture>(file, placeholder()->image(), true);
  cache_[file] = tex;
  return tex;
}

TexturePtr TextureCache::get(const std::string& file) {
  requested_.insert(file);
  note_asset_request(file);
  if (auto it = cache_.find(file); it != cache_.end()) return it->second;
  std::string path;
  if (!asset_path(root_, file, path)) return fail(file, "name leaves the asset folder");
  if (!decoder_) return fail(file, "no picture decoder");
  decoded_.push_back(file);
  auto img = decoder_->decode_file(path);
  if (!img || img->width <= 0 || img->height <= 0) return fail(file, "missing or undecodable");
  auto tex = std::make_shared<Texture>(file, std::move(*img), false);
  cache_[file] = tex;
  return tex;
}

TexturePtr TextureCache::get_from_memory(const std::string& key, const std::vector<std::uint8_t>& bytes) {
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  if (!decoder_) return fail(key, "no picture decoder");
  decoded_.push_back(key);
  auto img = decoder_->decode_memory(bytes);
  if (!img || img->width <= 0 || img->height <= 0) return fail(key, "undecodable embedded picture");
  auto tex = std::make_shared<Texture>(key, std::move(*img), false);
  cache_[key] = tex;
  return tex;
}

void TextureCache::preload(std::initializer_list<std::string_view> files) {
  for (std::string_view f : files) get(std::string(f));
}

void TextureCache::clear() {
  cache_.clear();
  requested_.clear();
  decoded_.clear();
}

}  // namespace pw
