// A build without Qt has nothing to read translations with: it shows the
// program texts in every locale, as the README says, and tells nothing.
#include "texts/installed_translation.h"

struct InstalledTranslation::Loaded {};

InstalledTranslation::InstalledTranslation(TextLanguage, const std::string&) {}

InstalledTranslation::~InstalledTranslation() = default;
