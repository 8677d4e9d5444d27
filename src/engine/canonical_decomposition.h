#pragma once
// A text's canonical decomposition (NFD) and composition (NFC) by the Unicode normaliser the
// platform gives: ICU's elsewhere, the system's own (NormalizeString) on
// Windows, where no ICU ships with the program. Raises AppError when the
// normaliser fails.
#include <string>
#include <string_view>

namespace engine {

std::u16string CanonicalDecomposition(std::u16string_view text);
std::u16string CanonicalComposition(std::u16string_view text);

}  // namespace engine
