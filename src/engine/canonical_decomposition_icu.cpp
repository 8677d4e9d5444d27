#include <unicode/unorm2.h>

#include "engine/canonical_decomposition.h"
#include "platform/app_error.h"

namespace engine {
namespace {

[[noreturn]] void Fail(UErrorCode status) {
  throw AppError(std::string("ICU normaliser: ") + u_errorName(status));
}

const UNormalizer2& Decomposer() {
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* nfd = unorm2_getNFDInstance(&status);
  if (U_FAILURE(status)) Fail(status);
  return *nfd;
}

}  // namespace

std::u16string CanonicalDecomposition(std::u16string_view text) {
  // A canonical decomposition of Hebrew grows little; retry when it does.
  std::u16string decomposed(text.size() * 2 + 4, u'\0');
  for (;;) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = unorm2_normalize(&Decomposer(), text.data(), int32_t(text.size()),
                                            decomposed.data(), int32_t(decomposed.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      decomposed.resize(size_t(length));
      continue;
    }
    if (U_FAILURE(status)) Fail(status);
    decomposed.resize(size_t(length));
    return decomposed;
  }
}

}  // namespace engine
