#include "common/ZL_Conversie.h"
#include "texts/installed_translation.h"

std::string InstalledTranslation::EnglishFile(const std::string& executableDir) {
  return pathCombine(pathCombine(executableDir, kTranslationFolder), "lorvanta_en.qm");
}
