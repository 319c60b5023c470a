#pragma once
// The content that goes with LanguageID: each language's pictures and spoken lines live in a folder
// of the asset folder named by its language code ("fr/play.png"), English in the common folder,
// so the game keeps naming "play.png" and the engine picks the current language's file.

// The language code of a LanguageID ("fr" for 1); "en" for English and for 11, a device language
// the game does not offer, which plays in English.
const char* language_code_for(int language_id);

// Makes the engine look up content in the folder of `language_id` first. Called wherever LanguageID
// changes (the launch, the language popup).
void use_content_language(int language_id);
