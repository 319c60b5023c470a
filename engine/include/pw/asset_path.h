#pragma once
#include <set>
#include <string>

namespace pw {

// Joins the asset root and a file name; names are used exactly as given (spaces included), but a
// name that would leave the asset folder (absolute, or with a ".." part) is refused.
bool asset_path(const std::string& root, const std::string& file, std::string& out);

// The content language: a folder of the asset root ("fr") that is searched before the root itself
// for every picture, sound and particle file, so the game names a file once for all languages.
// Empty: the root only. A code that is not a plain folder name (letters, digits, '-', '_') is
// refused and leaves the language as it was. Render thread only.
bool set_content_language(const std::string& code);
const std::string& content_language();

// Finds a content file: <root>/<language>/<file> when that file exists, else <root>/<file> (which
// may not exist; the caller finds out when it opens it). `used` gets the name relative to the root
// of the file chosen ("fr/play.png" or "play.png"), the name dumps and the trace show. False when
// the name leaves the asset folder.
bool find_asset(const std::string& root, const std::string& file, std::string& path, std::string& used);

// Every content file name the game has asked for (pictures, sounds, particle files), for comparing
// a playthrough with the content's manifest. Render thread only.
void note_asset_request(const std::string& file);
const std::set<std::string>& requested_assets();
void clear_asset_requests();

}  // namespace pw
