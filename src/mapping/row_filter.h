#pragma once
// Which rows of the mapping table a user looking for something wants to see:
// rows whose sign or rendering contains a typed text (a rendering whatever
// its ASCII case), narrowed to the rows still to do (rendering "%", empty or
// NULL) or the rows done. Signs are compared as the collect run compares
// them, canonically: a typed sign finds its spellings with the marks in
// another order or as a presentation form, and a letter typed with some of
// its marks finds every sign of that letter that has those marks among
// others. Raises AppError when the normaliser fails.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "dataset/value.h"

namespace mapping {

enum class RowsShown { All = 0, ToDo = 1, Done = 2 };

class RowFilter {
 public:
  void Set(std::string_view typed, RowsShown rows);
  // `rendering` is nullptr for NULL.
  bool Accepts(std::string_view sign, const std::string* rendering) const;
  bool Accepts(const dataset::Value& sign, const dataset::Value& rendering) const;
  // Makes the first typed sign as quick as the next ones.
  static void LoadNormaliser();
  // Works out the canonical key of a row's sign ahead of the keys typed.
  void PrepareSign(const dataset::Value& sign) const;
  // Whether every row passes.
  bool Open() const { return typed_.empty() && rows_ == RowsShown::All; }

 private:
  bool SignMatches(std::string_view sign) const;
  const std::u16string& KeyOf(std::string_view sign) const;

  std::string typed_;
  std::string typedLowered_;
  std::u16string typedKey_;  // the canonical key of what was typed
  std::string typedFirst_;   // its first character, which every match holds
  // What was typed when it is one sign (or marks alone): its letter and its
  // attached characters, sorted.
  bool oneSign_ = false;
  std::optional<char16_t> typedLetter_;
  std::u16string typedMarks_;
  RowsShown rows_ = RowsShown::All;
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };
  // Canonical keys by sign; a table's signs change little between keystrokes.
  mutable std::unordered_map<std::string, std::u16string, TextHash, std::equal_to<>> keys_;
};

}  // namespace mapping
