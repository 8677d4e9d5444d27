#include "engine/transliteration.h"

namespace engine {

static_assert(cns_hebrtekens.size() == 27 && cns_hebrtekens.front() == u'\u05D0' &&
              cns_hebrtekens.back() == u'\u05EA');
static_assert(cns_skiptekens.size() == 26);

bool NeedsTable(std::u16string_view text) {
  for (char16_t c : text)
    if (Classify(c) != CharClass::Skip) return true;
  return false;
}

std::u16string doOmzetten(std::u16string_view lInput, bewerk aBewerking, SignTable& table) {
  std::u16string result;
  std::u16string lTekstSav;
  std::u16string lSkipSav;
  std::int32_t lcount = 0;

  auto addtoresult = [&] {
    if (!lTekstSav.empty()) result += table.getphonetic(lTekstSav);
    if (!lSkipSav.empty()) {
      result += lSkipSav;
      lSkipSav.clear();
    }
  };
  auto flush = [&] {
    if (aBewerking == bewerk::search) addtoresult();
    else if (!lTekstSav.empty()) table.InsertInTable(lTekstSav);
  };

  for (char16_t c : lInput) {
    switch (Classify(c)) {
      case CharClass::HebrewLetter:
        if (lcount > 0) {
          flush();
        } else if (aBewerking == bewerk::search) {
          result += lSkipSav;  // what stands before the first letter stays in front
          lSkipSav.clear();
        }
        lTekstSav.assign(1, c);
        ++lcount;
        break;
      case CharClass::Skip:
        lSkipSav += c;
        break;
      case CharClass::Attached:
        lTekstSav += c;
        break;
    }
  }
  flush();
  return result;
}

}  // namespace engine
