#include "engine/mark_order.h"

#include <unicode/unorm2.h>

#include "common/text_codec.h"
#include "platform/app_error.h"

namespace engine {

namespace {

const UNormalizer2& Decomposer() {
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* nfd = unorm2_getNFDInstance(&status);
  if (U_FAILURE(status)) throw AppError(std::string("ICU normaliser: ") + u_errorName(status));
  return *nfd;
}

}  // namespace

std::string CanonicalKey(std::string_view sign) {
  const std::u16string text = Utf8ToUtf16(sign);
  // A canonical decomposition of Hebrew grows little; retry when it does.
  std::u16string key(text.size() * 2 + 4, u'\0');
  for (;;) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = unorm2_normalize(&Decomposer(), text.data(), int32_t(text.size()),
                                            key.data(), int32_t(key.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      key.resize(size_t(length));
      continue;
    }
    if (U_FAILURE(status)) throw AppError(std::string("ICU normaliser: ") + u_errorName(status));
    key.resize(size_t(length));
    return Utf16ToUtf8(key);
  }
}

void EquivalentSigns::Add(std::string_view sign) {
  firstByKey_.try_emplace(CanonicalKey(sign), sign);
}

const std::string* EquivalentSigns::Find(std::string_view sign) const {
  const auto it = firstByKey_.find(CanonicalKey(sign));
  return it == firstByKey_.end() ? nullptr : &it->second;
}

}  // namespace engine
