#pragma once
// The program's own texts, from the same words as the pictures' labels: the message boxes' texts
// in each language's folder of the content, and the install's launcher entry in every language.
#include <string>

namespace assetgen {

// texts.txt in the asset folder (English) and in each language's folder: one "KEY<TAB>TEXT" a line
// for every "message: KEY" of the words. False, with a warning, when a file cannot be written.
bool write_texts(const std::string& out_dir);

// The launcher entry: the lines of `template_path`, with each field the words name as
// "launcher: FIELD" written in English and followed by its "FIELD[code]=" line for every language.
bool write_desktop_entry(const std::string& template_path, const std::string& out_path);

}  // namespace assetgen
