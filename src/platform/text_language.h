#pragma once
// Which language the program's texts are shown in.
#include "platform/environment.h"

enum class TextLanguage {
  ProgramTexts,  // the texts as the program has always written them
  English,
};

// The language the locale asks for: the first of LC_ALL, LC_MESSAGES and
// LANG that is set and not empty decides, as for any program's messages;
// English when it starts with "en", else (C, POSIX, none) the program texts.
TextLanguage LocaleLanguage(const platform::EnvLookup& lookup);
TextLanguage LocaleLanguage();
