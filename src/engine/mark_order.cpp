#include "engine/mark_order.h"

#include "common/text_codec.h"
#include "engine/canonical_decomposition.h"

namespace engine {

std::string CanonicalKey(std::string_view sign) {
  return Utf16ToUtf8(CanonicalDecomposition(Utf8ToUtf16(sign)));
}

void EquivalentSigns::Add(std::string_view sign) {
  firstByKey_.try_emplace(CanonicalKey(sign), sign);
}

const std::string* EquivalentSigns::Find(std::string_view sign) const {
  const auto it = firstByKey_.find(CanonicalKey(sign));
  return it == firstByKey_.end() ? nullptr : &it->second;
}

}  // namespace engine
