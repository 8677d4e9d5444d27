#include <windows.h>

#include "engine/canonical_decomposition.h"
#include "platform/app_error.h"
#include "platform/windows_text.h"

namespace engine {

std::u16string CanonicalDecomposition(std::u16string_view text) {
  if (text.empty()) return {};
  const auto* source = reinterpret_cast<LPCWSTR>(text.data());
  // A canonical decomposition of Hebrew grows little; the system says how much when it does.
  std::u16string decomposed(text.size() * 2 + 4, u'\0');
  for (;;) {
    const int length =
        NormalizeString(NormalizationD, source, int(text.size()),
                        reinterpret_cast<LPWSTR>(decomposed.data()), int(decomposed.size()));
    if (length > 0) {
      decomposed.resize(size_t(length));
      return decomposed;
    }
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER)
      throw AppError("Windows normaliser: " + platform::LastSystemErrorText());
    decomposed.resize(decomposed.size() * 2);
  }
}

}  // namespace engine
