// A build without Qt: there is nothing to read translations with.
#include "platform/program_text.h"
#include "texts/installed_translation.h"

struct InstalledTranslation::Loaded {};

InstalledTranslation::InstalledTranslation(TextLanguage language, const std::string&) {
  if (language != TextLanguage::ProgramTexts)
    problem_ = Translated("InstalledTranslation",
                          "this build has no translations: the program's own texts are shown");
}

InstalledTranslation::~InstalledTranslation() = default;
