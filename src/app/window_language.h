#pragma once
// The window's choice of language for its texts (Settings -> Language),
// kept in the settings file; it takes effect at the next start.
// lorvanta-convert follows the locale alone (see its --help).
#include <string>

#include "platform/text_language.h"

class THVIniClass;

// The key of the choice in IniSettings.ini; its values are the words below.
inline const std::string kIni_InterfaceLanguage = "InterfaceLanguage";

enum class LanguageChoice {
  System,        // the locale decides (no choice made)
  ProgramTexts,  // "Program texts"
  English,       // "English"
};

LanguageChoice ReadLanguageChoice(const THVIniClass& settings);
// Raises AppError when the settings file cannot be written.
void WriteLanguageChoice(const THVIniClass& settings, LanguageChoice choice);

// The language of the window's texts for this run: the choice in the
// settings file of the data folder when it makes one, else the locale's.
// Read before start-up opens the settings: a file that is missing or cannot
// be read leaves it to the locale (start-up reports such a file), and
// nothing is created here.
TextLanguage WindowLanguage();
