/*
 * Turns a language id into the code of its content folder and hands that to the engine; ids
 * outside 0..11 count as English.
 */
#include "shell/ContentLanguage.h"

#include "pw/asset_path.h"

const char* language_code_for(int language_id) {
  // In the order of LanguageID.
  static const char* codes[] = {"zh", "fr", "de", "es", "ru", "ko", "ja", "nl", "ar", "hi", "en", "en"};
  if (language_id < 0 || language_id > 11) return "en";
  return codes[language_id];
}

void use_content_language(int language_id) { pw::set_content_language(language_code_for(language_id)); }
