#include "platform/text_language.h"

TextLanguage LocaleLanguage(const platform::EnvLookup& lookup) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::optional<std::string> value = lookup(name);
    if (!value || value->empty()) continue;
    return value->starts_with("en") ? TextLanguage::English : TextLanguage::ProgramTexts;
  }
  return TextLanguage::ProgramTexts;
}

TextLanguage LocaleLanguage() {
  return LocaleLanguage(platform::GetEnvAnyCase);
}
