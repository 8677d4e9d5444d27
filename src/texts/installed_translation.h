#pragma once
// The program's texts in the language chosen, for a run: the translation
// file beside the executable (Translations/lorvanta_en.qm, built from
// translations/lorvanta_en.ts with Qt's lrelease), read by Qt's QTranslator
// and installed behind Translated() and, when a Qt application object
// exists, behind every tr() of the windows too.
//
// The header is free of Qt, so that lorvanta-convert includes it in every
// build; a build without Qt has no translations and shows the program texts.
#include <memory>
#include <string>

#include "platform/text_language.h"

inline const std::string kTranslationFolder = "Translations";

class InstalledTranslation {
 public:
  // Program texts: installs nothing. English: reads the file beside the
  // programs in `executableDir` and installs it; when it cannot be read,
  // Problem() says why and the program texts stay. A build without Qt
  // installs nothing and has no problem to tell.
  InstalledTranslation(TextLanguage language, const std::string& executableDir);
  ~InstalledTranslation();
  InstalledTranslation(const InstalledTranslation&) = delete;
  InstalledTranslation& operator=(const InstalledTranslation&) = delete;

  // Empty when the language asked for is the one shown.
  const std::string& Problem() const { return problem_; }
  // The English translation file beside the programs in `executableDir`.
  static std::string EnglishFile(const std::string& executableDir);

 private:
  struct Loaded;
  std::unique_ptr<Loaded> loaded_;
  std::string problem_;
};
