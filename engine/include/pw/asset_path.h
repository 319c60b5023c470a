#pragma once
#include <string>

namespace pw {

// Joins the asset root and a file name; names are used exactly as given (spaces included), but a
// name that would leave the asset folder (absolute, or with a ".." part) is refused.
bool asset_path(const std::string& root, const std::string& file, std::string& out);

}  // namespace pw
