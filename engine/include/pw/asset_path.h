#pragma once
#include <set>
#include <string>

namespace pw {

// Joins the asset root and a file name; names are used exactly as given (spaces included), but a
// name that would leave the asset folder (absolute, or with a ".." part) is refused.
bool asset_path(const std::string& root, const std::string& file, std::string& out);

// Every content file name the game has asked for (pictures, sounds, particle files), for comparing
// a playthrough with the content's manifest. Render thread only.
void note_asset_request(const std::string& file);
const std::set<std::string>& requested_assets();
void clear_asset_requests();

}  // namespace pw
