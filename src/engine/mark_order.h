#pragma once
// Mark order: two signs that differ only in the order of marks of different
// canonical combining classes (dagesh before or after a vowel) are the same
// text, canonically equivalent. The key of a sign is its canonical
// decomposition (NFD, canonical_decomposition.h), so equivalent signs share
// a key; presentation forms (U+FB1D..U+FB4F) decompose to their letter and
// marks. Raises AppError when the normaliser fails.
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// The canonical key of a UTF-8 sign.
std::string CanonicalKey(std::string_view sign);

// Signs by canonical key; the first sign added for a key is the one found.
class EquivalentSigns {
 public:
  void Add(std::string_view sign);
  // The first sign added that is canonically equivalent to `sign`, or
  // nullptr. It may be `sign` itself when that was added.
  const std::string* Find(std::string_view sign) const;

 private:
  std::unordered_map<std::string, std::string> firstByKey_;
};

}  // namespace engine
