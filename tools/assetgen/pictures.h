#pragma once
// Writing the pictures: incremental (a stamp per file), spread over threads, with progress on stdout.
#include <string>
#include <vector>

namespace assetgen {

struct PictureRun {
  int total = 0;
  int up_to_date = 0;
  int written = 0;
  int failed = 0;
};

// Draws every named picture that is missing or whose stamp is stale (all of them with `force`) into
// out_dir. Names without a recipe count as failures.
PictureRun generate_pictures(const std::vector<std::string>& png_names, const std::string& out_dir, bool force,
                             unsigned threads);

// The stamp text of a picture in a language: changes when its recipe, the generator or (for a picture
// with words) the language's words change.
std::string picture_stamp(const std::string& name, const std::string& lang = "en");

// Composites the rigs (and the dressed and dirty children) from the pictures in asset_dir into
// preview_dir: rig_<n>.png for the five characters and a few companions. Returns false on failure.
bool write_previews(const std::string& asset_dir, const std::string& preview_dir);

// One sheet with every named picture from asset_dir, scaled down, its name under it.
bool write_contact_sheet(const std::vector<std::string>& png_names, const std::string& asset_dir,
                         const std::string& sheet_path);

// Writes the makeover's foam table (a C++ source file) from the characters' art; false on failure.
bool write_foam_layout(const std::string& path);

// Prints a warning line of the generator on standard error.
void warn(const std::string& text);

}  // namespace assetgen
