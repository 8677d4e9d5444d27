#include "app/window_language.h"

#include "common/ZL_Conversie.h"
#include "common/globals.h"
#include "common/hv_inifile.h"
#include "data/data_folder.h"
#include "platform/app_error.h"
#include "platform/file_system.h"

namespace {

const std::string kSystemWord = "System";
const std::string kProgramTextsWord = "Program texts";
const std::string kEnglishWord = "English";

}  // namespace

LanguageChoice ReadLanguageChoice(const THVIniClass& settings) {
  const std::string word = settings.ReadIniString(kIni_InterfaceLanguage, kSystemWord);
  if (word == kProgramTextsWord) return LanguageChoice::ProgramTexts;
  if (word == kEnglishWord) return LanguageChoice::English;
  return LanguageChoice::System;
}

void WriteLanguageChoice(const THVIniClass& settings, LanguageChoice choice) {
  const std::string& word = choice == LanguageChoice::English        ? kEnglishWord
                            : choice == LanguageChoice::ProgramTexts ? kProgramTextsWord
                                                                     : kSystemWord;
  settings.WriteIniString(kIni_InterfaceLanguage, word);
}

TextLanguage WindowLanguage() {
  const std::string iniDir = pathCombine(AppDataDir(), cns_DataDirIni);
  LanguageChoice choice = LanguageChoice::System;
  if (platform::Files().FileExists(THVIniClass::PathFor(iniDir, cns_IniFileNm))) {
    try {
      choice = ReadLanguageChoice(THVIniClass(iniDir));
    } catch (const AppError&) {
      // Start-up reads the same file and tells the user why it cannot.
    }
  }
  switch (choice) {
    case LanguageChoice::ProgramTexts:
      return TextLanguage::ProgramTexts;
    case LanguageChoice::English:
      return TextLanguage::English;
    case LanguageChoice::System:
      break;
  }
  return LocaleLanguage();
}
