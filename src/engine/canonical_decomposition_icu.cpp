#include <unicode/unorm2.h>

#include "engine/canonical_decomposition.h"
#include "platform/app_error.h"
#include "platform/program_text.h"

namespace engine {
namespace {

[[noreturn]] void Fail(UErrorCode status) {
  throw AppError(Formatted(Translated("engine", "ICU normaliser: %1"), {u_errorName(status)}));
}

using Instance = const UNormalizer2* (*)(UErrorCode*);

const UNormalizer2& Normaliser(Instance instance) {
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* normaliser = instance(&status);
  if (U_FAILURE(status)) Fail(status);
  return *normaliser;
}

std::u16string Normalise(Instance instance, std::u16string_view text) {
  // A normalised Hebrew or Latin text grows little; retry when it does.
  std::u16string normalised(text.size() * 2 + 4, u'\0');
  for (;;) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        unorm2_normalize(&Normaliser(instance), text.data(), int32_t(text.size()),
                         normalised.data(), int32_t(normalised.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      normalised.resize(size_t(length));
      continue;
    }
    if (U_FAILURE(status)) Fail(status);
    normalised.resize(size_t(length));
    return normalised;
  }
}

}  // namespace

std::u16string CanonicalDecomposition(std::u16string_view text) {
  return Normalise(unorm2_getNFDInstance, text);
}

std::u16string CanonicalComposition(std::u16string_view text) {
  return Normalise(unorm2_getNFCInstance, text);
}

}  // namespace engine
