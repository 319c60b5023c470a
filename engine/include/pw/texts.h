#pragma once
// The program's own texts (message boxes, the question on leaving) in the content language. The
// content holds them as "texts.txt" in each language's folder and in the common folder (English):
// one "KEY<TAB>TEXT" a line, "#" lines are comments. The key is the text as the program gives it.
#include <string>

namespace pw {

// `key` in the content language: from that language's texts.txt, else the common one; the key
// itself when neither has it (or there is no such file). Files are read once. Render thread only.
std::string translated(const std::string& key);

}  // namespace pw
