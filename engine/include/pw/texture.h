#pragma once
// Textures and the shared texture cache: every file is decoded once; a missing or undecodable
// picture, or one that declares a size beyond the limit of image.h, gets a visible 64 x 64
// placeholder and one warning (an error in strict mode).
#include "pw/asset_path.h"
#include "pw/asset_source.h"
#include "pw/image.h"
#include "pw/picture_predecode.h"

#include <cstdint>
#include <memory>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace pw {

class Texture {
 public:
  Texture(std::string name, Image image, bool placeholder);

  const std::string& name() const { return name_; }
  int width() const { return image_.width; }
  int height() const { return image_.height; }
  const Image& image() const { return image_; }
  bool is_placeholder() const { return placeholder_; }
  // Unique for the run; renderers key their uploaded copies on it.
  std::uint64_t id() const { return id_; }

 private:
  std::string name_;
  Image image_;
  bool placeholder_;
  std::uint64_t id_;
};

using TexturePtr = std::shared_ptr<const Texture>;

class TextureCache {
 public:
  static TextureCache& shared();

  void set_decoder(std::unique_ptr<ImageDecoder> decoder);
  ImageDecoder* decoder() { return decoder_.get(); }
  // Where pictures and particle files are read: a folder, or a zip archive (see AssetSource::open).
  void set_asset_root(const std::string& root) { set_asset_source(AssetSource::open(root)); }
  void set_asset_source(std::shared_ptr<const AssetSource> source);
  const AssetSource& asset_source() const { return *source_; }
  const std::string& asset_root() const { return source_->location(); }
  void set_strict(bool strict) { strict_ = strict; }
  bool strict() const { return strict_; }

  // By file name relative to the asset root. A picture that cannot be had gives the placeholder and
  // one warning, unless `why` is given: then it gives null and the reason, logs nothing and caches
  // nothing (for callers that have no use for a placeholder and report the failure themselves).
  TexturePtr get(const std::string& file, std::string* why = nullptr);
  // A picture from memory under a key of its own (embedded particle textures); cached by key.
  TexturePtr get_from_memory(const std::string& key, const std::vector<std::uint8_t>& bytes,
                             std::string* why = nullptr);
  TexturePtr placeholder();
  // Decodes every file of `files` not decoded yet: a scene calls it while it is built, for the
  // pictures its play can swap in, so that nothing is decoded during play.
  void preload(std::initializer_list<std::string_view> files);
  template <class Names>
  void preload(const Names& files) {
    for (const auto& f : files) get(std::string(f));
  }

  // Starts decoding, on worker threads, every file of `files` not decoded yet, for a scene about to
  // be built: its build then finds them decoded (get() takes each result, waiting only for one a
  // worker is still on). The textures are still made, and every problem logged, on the game
  // thread, when get() asks. Nothing is decoded twice: a name a worker has not begun when get()
  // asks for it is decoded there instead.
  void predecode(std::initializer_list<std::string_view> files);
  template <class Names>
  void predecode(const Names& files) {
    for (const auto& f : files) predecode_one(std::string(f));
  }
  // Pictures that get() took from the workers; those decoded ahead or still being decoded and not
  // yet taken; and those of them still queued or being decoded.
  std::size_t predecoded_count() const { return predecoded_; }
  std::size_t predecode_outstanding() const { return predecoder_ ? predecoder_->outstanding() : 0; }
  std::size_t predecode_busy() const { return predecoder_ ? predecoder_->busy() : 0; }

  // Pictures decoded so far (files and embedded pictures; failures count too), in order.
  std::size_t decode_count() const { return decoded_.size(); }
  const std::vector<std::string>& decoded() const { return decoded_; }

  // Every file name that was asked for (for comparing with the content manifest).
  const std::unordered_set<std::string>& requested() const { return requested_; }
  void clear();

 private:
  void predecode_one(const std::string& file);
  TexturePtr fail(const std::string& file, const std::string& reason, std::string* why);
  TexturePtr store(const std::string& key, std::optional<Image> image, const DecodeReport& report,
                   const char* fallback, std::string* why);

  std::shared_ptr<ImageDecoder> decoder_;  // shared with the workers' jobs
  std::shared_ptr<const AssetSource> source_ = AssetSource::open("");
  bool strict_ = false;
  std::unordered_map<std::string, TexturePtr> cache_;
  std::unordered_set<std::string> requested_;
  std::vector<std::string> decoded_;
  TexturePtr placeholder_;
  std::size_t predecoded_ = 0;
  std::unique_ptr<PicturePredecoder> predecoder_;  // made at the first predecode()
};

}  // namespace pw
