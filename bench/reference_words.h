#pragma once
// A reference set of word readings: a tab-separated file with a header line
// and one line per distinct word (the word, how often it occurs, its SBL
// academic and its general-purpose transliteration as another
// implementation of the styles writes them), and the comparison of the
// converter's readings with it.
#include <string>
#include <string_view>
#include <vector>

struct ReferenceWord {
  std::string word;
  long count;
  std::string academic;
  std::string general;
};

// Raises std::runtime_error, naming the file and line, when a line does not
// hold four fields with a positive count.
std::vector<ReferenceWord> ReadReferenceWords(const std::string& path);

// A paragraph mark (a pe or samek standing alone between verses) is not a
// word, so the share of words read right does not count it.
bool IsParagraphMark(std::string_view word);

// The form in which two readings are compared: canonical composition (NFC),
// without the punctuation and maqaf at its end.
std::string ComparisonForm(std::string_view reading);

// What two readings in comparison form differ in, for grouping the misses:
// the stretch between their common start and their common end, ours and
// then the reference's ("ē̂ → ê"), with "^" or "$" where it touches the
// word's start or end.
std::string Difference(std::string_view ours, std::string_view reference);
