/*
 * Checks at compile time the sizes that the letter range and the skip set assume, and tells
 * whether a text holds any unit that is not a skip character.
 */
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

}  // namespace engine
