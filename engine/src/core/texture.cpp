/*
 * Loads pictures by name and hands out shared textures, each cached under the name that was really
 * used, which may be a language's variant. A request goes from name resolution to the cache, then
 * to a picture decoded ahead by the predecoder or a read and decode on the spot, and ends in
 * store() or fail(). Callers choose how failure looks: with a `why` pointer they get null and the
 * reason, without it a logged, cached placeholder. Changing the decoder or the asset source
 * cancels pending predecoding first.
 */
#include "pw/texture.h"

#include "pw/log.h"

#include <atomic>

namespace pw {

namespace {
// One counter serves all textures, so a replacement under the same name still gets a new id.
std::atomic<std::uint64_t> next_texture_id{1};

// A magenta and white checkerboard: impossible to mistake for real art.
Image make_placeholder_image() {
  Image img;
  img.width = 64;
  img.height = 64;
  img.rgba.resize(64 * 64 * 4);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      // Squares are 8 pixels wide: x = 8, y = 0 gives 1 + 0, odd, so white; x = 8, y = 8 gives 2,
      // even, so magenta.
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

void TextureCache::set_decoder(std::unique_ptr<ImageDecoder> decoder) {
  if (predecoder_) predecoder_->cancel();
  decoder_ = std::move(decoder);
}
void TextureCache::set_asset_source(std::shared_ptr<const AssetSource> source) {
  // What the workers decoded came from the old content.
  if (predecoder_) predecoder_->cancel();
  // A null source becomes a folder source with an empty root, so source_ can be used without a
  // check. Textures already cached are not dropped here.
  source_ = source ? std::move(source) : AssetSource::open("");
}

TexturePtr TextureCache::placeholder() {
  if (!placeholder_) placeholder_ = std::make_shared<Texture>("<placeholder>", make_placeholder_image(), true);
  return placeholder_;
}

// With `why` set, nothing is logged or cached, so a later request for the same name tries again.
// Without it the placeholder takes the name's place in the cache.
TexturePtr TextureCache::fail(const std::string& file, const std::string& reason, std::string* why) {
  if (why) {
    *why = reason;
    return nullptr;
  }
  if (strict_)
    log_error("texture: cannot load \"%s\": %s", file.c_str(), reason.c_str());
  else
    log_warning("texture: cannot load \"%s\": %s", file.c_str(), reason.c_str());
  // Cached under the name so the warning is given once and the placeholder is shared.
  auto tex = std::make_shared<Texture>(file, placeholder()->image(), true);
  cache_[file] = tex;
  return tex;
}

// Common end of both loading paths. The report's own problem is preferred as the reason and
// `fallback` fills in when it is empty; library messages are appended after a semicolon.
TexturePtr TextureCache::store(const std::string& key, std::optional<Image> image, const DecodeReport& report,
                               const char* fallback, std::string* why) {
  if (!image || image->width <= 0 || image->height <= 0) {
    std::string reason = report.problem.empty() ? fallback : report.problem;
    if (!report.messages.empty()) reason += "; " + report.messages;
    return fail(key, reason, why);
  }
  // The picture is usable; what the decoding library had to say about it is one warning.
  if (!report.messages.empty()) log_warning("texture: \"%s\": %s", key.c_str(), report.messages.c_str());
  auto tex = std::make_shared<Texture>(key, std::move(*image), false);
  cache_[key] = tex;
  return tex;
}

TexturePtr TextureCache::get(const std::string& file, std::string* why) {
  requested_.insert(file);
  note_asset_request(file);
  // Cached under the name of the file chosen, so each language's picture is decoded once and
  // shown under its own name.
  std::string used;
  if (!source_->find(file, used)) {
    // Refused once: later asks get the placeholder cached under the name.
    if (auto it = cache_.find(file); it != cache_.end() && !why) return it->second;
    return fail(file, "name leaves the asset folder", why);
  }
  // A cached placeholder counts as a failure for a caller that passed `why`, so it gets null
  // rather than the checkerboard.
  if (auto it = cache_.find(used); it != cache_.end())
    return why && it->second->is_placeholder() ? fail(used, "could not be loaded before", why) : it->second;
  if (!decoder_) return fail(used, "no picture decoder", why);
  decoded_.push_back(used);
  DecodeReport report;
  std::optional<Image> img;
  // take() is asked by the resolved name, the same one predecode_one() submitted. If it has
  // nothing, the picture is read and decoded on this thread; a failed read leaves `img` empty and
  // its reason in the report.
  if (auto done = predecoder_ ? predecoder_->take(used) : std::nullopt) {
    ++predecoded_;
    img = std::move(done->image);
    report = std::move(done->report);
  } else if (auto bytes = source_->read(used, report.problem)) {
    img = decoder_->decode_memory(*bytes, &report);
  }
  return store(used, std::move(img), report, "missing or undecodable", why);
}

void TextureCache::predecode_one(const std::string& file) {
  std::string used;
  // Bad names and cached pictures are skipped silently; the real request reports any problem
  // later.
  if (!decoder_ || !source_->find(file, used) || cache_.count(used)) return;
  if (!predecoder_) predecoder_ = std::make_unique<PicturePredecoder>();
  predecoder_->submit(used, source_, decoder_);
}

void TextureCache::predecode(std::initializer_list<std::string_view> files) {
  for (std::string_view f : files) predecode_one(std::string(f));
}

// Shares the cache with get(), so a key equal to a file's name would return that file's texture.
// On a hit `bytes` is not looked at.
TexturePtr TextureCache::get_from_memory(const std::string& key, const std::vector<std::uint8_t>& bytes,
                                         std::string* why) {
  if (auto it = cache_.find(key); it != cache_.end())
    return why && it->second->is_placeholder() ? fail(key, "could not be loaded before", why) : it->second;
  if (!decoder_) return fail(key, "no picture decoder", why);
  decoded_.push_back(key);
  DecodeReport report;
  auto img = decoder_->decode_memory(bytes, &report);
  return store(key, std::move(img), report, "undecodable embedded picture", why);
}

void TextureCache::preload(std::initializer_list<std::string_view> files) {
  for (std::string_view f : files) get(std::string(f));
}

void TextureCache::clear() {
  if (predecoder_) predecoder_->cancel();
  predecoded_ = 0;
  cache_.clear();
  requested_.clear();
  decoded_.clear();
}

}  // namespace pw
