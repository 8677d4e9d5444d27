#include <windows.h>

#include "engine/canonical_decomposition.h"
#include "platform/app_error.h"
#include "platform/program_text.h"
#include "platform/windows_text.h"

namespace engine {

namespace {

std::u16string Normalise(NORM_FORM form, std::u16string_view text) {
  if (text.empty()) return {};
  const auto* source = reinterpret_cast<LPCWSTR>(text.data());
  // A normalised Hebrew or Latin text grows little; the system says how much when it does.
  std::u16string normalised(text.size() * 2 + 4, u'\0');
  for (;;) {
    const int length =
        NormalizeString(form, source, int(text.size()), reinterpret_cast<LPWSTR>(normalised.data()),
                        int(normalised.size()));
    if (length > 0) {
      normalised.resize(size_t(length));
      return normalised;
    }
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER)
      throw AppError(Formatted(Translated("engine", "Windows normaliser: %1"),
                               {platform::LastSystemErrorText()}));
    normalised.resize(normalised.size() * 2);
  }
}

}  // namespace

std::u16string CanonicalDecomposition(std::u16string_view text) {
  return Normalise(NormalizationD, text);
}

std::u16string CanonicalComposition(std::u16string_view text) {
  return Normalise(NormalizationC, text);
}

}  // namespace engine
