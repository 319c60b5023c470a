#pragma once
// Where the content is read from: a folder (the desktop, tests) or a zip archive (the phone's app
// package). Pictures, sounds and particle files are all read through one source, so a file that is
// missing or cannot be read is reported the same way wherever it lives.
//
// An archive may keep the content under "assets/" (an app package) or at its root (an archive made
// of the content folder itself): when any entry lies under "assets/", names are looked up there.
// Reading is safe from any thread (the audio decoder may read on its own).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pw {

class AssetSource {
 public:
  virtual ~AssetSource() = default;

  // An archive when `location` names a file, else a folder (which need not exist: then nothing is
  // found in it). An archive that cannot be opened logs one warning and holds nothing.
  static std::shared_ptr<const AssetSource> open(const std::string& location);

  // The folder or archive as given.
  const std::string& location() const { return location_; }
  bool is_archive() const { return archive_; }

  // Names are relative to the content's root ("fr/play.png") and already checked by find().
  virtual bool exists(const std::string& name) const = 0;
  // The file's bytes; nothing, and in `why` the reason ("missing", or what is wrong with an archive
  // entry), when they cannot be had.
  virtual std::optional<std::vector<std::uint8_t>> read(const std::string& name, std::string& why) const = 0;
  // A path naming the file: in a folder, the path to open; in an archive, "archive!/entry", for messages.
  virtual std::string describe(const std::string& name) const = 0;

  // The language's own file, "<language>/<file>", when the source has it, else `file` (which may be
  // missing: the caller finds out when it reads). `used` gets the name chosen. False when the name
  // would leave the content (absolute, or with a ".." part).
  bool find(const std::string& file, std::string& used) const;

 protected:
  AssetSource(std::string location, bool archive) : location_(std::move(location)), archive_(archive) {}

 private:
  std::string location_;
  bool archive_;
};

}  // namespace pw
