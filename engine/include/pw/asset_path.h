#pragma once
#include <set>
#include <string>

namespace pw {

// Joins the asset root and a file name; names are used exactly as given (spaces included), but a
// name that would leave the asset folder (absolute, or with a ".." part) is refused.
bool asset_path(const std::string& root, const std::string& file, std::string& out);

// The content language: a folder of the asset root ("fr") that is searched before the root itself
// for every picture, sound and particle file (AssetSource::find), so the game names a file once for
// all languages.
// Empty: the root only. A code that is not a plain folder name (letters, digits, '-', '_') is
// refused and leaves the language as it was. Render thread only.
bool set_content_language(const std::string& code);
const std::string& content_language();

// Every content file name the game has asked for (pictures, sounds, particle files), for comparing
// a playthrough with the content's manifest. Render thread only.
void note_asset_request(const std::string& file);
const std::set<std::string>& requested_assets();
void clear_asset_requests();

}  // namespace pw
