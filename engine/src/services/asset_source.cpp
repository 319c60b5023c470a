/*
 * Reads game content by name from either a folder or a zip archive, behind one interface. open()
 * picks the kind from what lies at the location, and find() turns a requested name into the
 * current language's variant if there is one. exists() and read() then take that resolved name. A
 * failed read returns nothing and puts its reason in `why`; only a failure to open an archive is
 * logged here.
 */
#include "pw/asset_source.h"

#include "pw/asset_path.h"
#include "pw/log.h"

#include <zip.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

namespace pw {

namespace {

class FolderSource final : public AssetSource {
 public:
  explicit FolderSource(std::string root) : AssetSource(std::move(root), false) {}

  bool exists(const std::string& name) const override {
    // The error_code form reports trouble as false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(describe(name), ec);
  }

  std::optional<std::vector<std::uint8_t>> read(const std::string& name, std::string& why) const override {
    std::ifstream in(describe(name), std::ios::binary);
    if (!in) {
      why = "missing";
      return std::nullopt;
    }
    return std::vector<std::uint8_t>{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::string describe(const std::string& name) const override {
    std::string path;
    // A refused name leaves `path` empty, so exists() says no and read() reports it missing.
    asset_path(location(), name, path);
    return path;
  }
};

// libzip keeps one state per archive, so reads are taken one at a time.
class ArchiveSource final : public AssetSource {
 public:
  explicit ArchiveSource(std::string path) : AssetSource(std::move(path), true) {
    int code = 0;
    zip_ = zip_open(location().c_str(), ZIP_RDONLY, &code);
    // The object stays usable after a failed open: zip_ is null, locate() finds nothing and every
    // read is "missing".
    if (!zip_) {
      zip_error_t error;
      zip_error_init_with_code(&error, code);
      log_warning("assets: cannot open the archive \"%s\": %s", location().c_str(), zip_error_strerror(&error));
      zip_error_fini(&error);
      return;
    }
    const zip_int64_t n = zip_get_num_entries(zip_, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
      const char* entry = zip_get_name(zip_, static_cast<zip_uint64_t>(i), 0);
      // One entry below "assets/" is enough to put the prefix before every name looked up, so
      // entries outside that folder can no longer be found.
      if (entry && std::string_view(entry).starts_with("assets/")) {
        prefix_ = "assets/";
        break;
      }
    }
  }
  ~ArchiveSource() override {
    // Closes the archive without writing anything back.
    if (zip_) zip_discard(zip_);
  }
  ArchiveSource(const ArchiveSource&) = delete;
  ArchiveSource& operator=(const ArchiveSource&) = delete;

  bool exists(const std::string& name) const override {
    std::lock_guard lock(mutex_);
    return locate(name) >= 0;
  }

  std::optional<std::vector<std::uint8_t>> read(const std::string& name, std::string& why) const override {
    std::lock_guard lock(mutex_);
    const zip_int64_t index = locate(name);
    if (index < 0) {
      why = "missing";
      return std::nullopt;
    }
    // The lock is held from the lookup to the close, because the entry's handle and the error
    // texts belong to the shared archive.
    const auto at = static_cast<zip_uint64_t>(index);
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip_, at, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
      why = std::string("damaged in the archive (") + zip_strerror(zip_) + ")";
      return std::nullopt;
    }
    // A damaged directory can claim any size; no content file comes near this.
    if (st.size > kLargestEntry) {
      why = "damaged in the archive (it claims " + std::to_string(st.size) + " bytes)";
      return std::nullopt;
    }
    zip_file_t* file = zip_fopen_index(zip_, at, 0);
    if (!file) {
      why = std::string("damaged in the archive (") + zip_strerror(zip_) + ")";
      return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.size));
    zip_uint64_t got = 0;
    zip_int64_t n = 0;
    // The checksum is compared when the last byte has been read: read on to the end of the entry.
    while (got < bytes.size() && (n = zip_fread(file, bytes.data() + got, bytes.size() - got)) > 0)
      got += static_cast<zip_uint64_t>(n);
    // The extra one-byte read makes libzip reach the end of the entry and return -1 on a bad
    // checksum. An empty entry skips the loop with n = 0 and is checked here too.
    if (n >= 0 && got == bytes.size()) {
      std::uint8_t extra;
      n = zip_fread(file, &extra, 1);
    }
    // Copied into a string before zip_fclose(), which frees the handle that owns the error text.
    const std::string problem = n < 0 ? zip_file_strerror(file) : got != bytes.size() ? "it ends early" : "";
    zip_fclose(file);
    if (!problem.empty()) {
      why = "damaged in the archive (" + problem + ")";
      return std::nullopt;
    }
    return bytes;
  }

  std::string describe(const std::string& name) const override { return location() + "!/" + prefix_ + name; }

 private:
  // 512 MiB; an entry of exactly that size is still read.
  static constexpr zip_uint64_t kLargestEntry = 512u << 20;

  // Call with mutex_ held. Returns the entry's index, or -1 for no archive, an empty name, a
  // folder name or no match.
  zip_int64_t locate(const std::string& name) const {
    if (!zip_ || name.empty() || name.back() == '/') return -1;
    return zip_name_locate(zip_, (prefix_ + name).c_str(), 0);
  }

  zip_t* zip_ = nullptr;
  std::string prefix_;
  mutable std::mutex mutex_;
};

}  // namespace

std::shared_ptr<const AssetSource> AssetSource::open(const std::string& location) {
  std::error_code ec;
  // Anything that is not a regular file, even a path that does not exist, becomes a folder source,
  // so the result is never null.
  if (!location.empty() && std::filesystem::is_regular_file(location, ec))
    return std::make_shared<ArchiveSource>(location);
  return std::make_shared<FolderSource>(location);
}

// Returns false only for a refused name; true does not promise that the file exists. With language
// "de", "ui/a.png" becomes "de/ui/a.png" if that exists, and otherwise stays as asked.
bool AssetSource::find(const std::string& file, std::string& used) const {
  std::string checked;
  if (!asset_path("", file, checked)) return false;
  used = file;
  const std::string& language = content_language();
  if (!language.empty() && exists(language + "/" + file)) used = language + "/" + file;
  return true;
}

}  // namespace pw
