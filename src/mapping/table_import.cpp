#include "mapping/table_import.h"

#include <array>
#include <charconv>
#include <optional>

#include "common/escaped_text.h"
#include "common/text_codec.h"
#include "engine/transliteration.h"
#include "mapping/fields.h"
#include "mapping/table_export.h"
#include "platform/program_text.h"

namespace mapping {

namespace {

constexpr size_t kFields = std::tuple_size_v<decltype(kTableFields)>;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct ParsedLine {
  ItemValues values;
  std::string problem;
};

dataset::Value TextValue(std::optional<std::string> text) {
  if (!text) return {};
  return std::move(*text);
}

// The subject key as the table holds it: a 32-bit whole number, or NULL
// for \N and for an empty field, as the data layer reads an empty number.
std::optional<dataset::Value> SubjectValue(const std::optional<std::string>& text) {
  if (!text || text->empty()) return dataset::Value{};
  std::int32_t number;
  const char* end = text->data() + text->size();
  const auto [stop, error] = std::from_chars(text->data(), end, number);
  if (error != std::errc() || stop != end) return std::nullopt;
  return dataset::Value{std::int64_t{number}};
}

std::string CutFields(std::string_view line, std::array<std::string_view, kFields>& raw) {
  size_t count = 0;
  for (size_t start = 0;; ++count) {
    const size_t tab = line.find('\t', start);
    if (count < kFields) raw[count] = line.substr(start, tab - start);
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  if (++count == kFields) return {};
  return Formatted(Translated("mapping", "expected 6 tab-separated fields, found %1"),
                   {std::to_string(count)});
}

ParsedLine Parse(std::string_view line) {
  ParsedLine parsed;
  if (const auto offset = FirstInvalidUtf8(line)) {
    parsed.problem =
        Formatted(Translated("mapping", "invalid UTF-8 at byte %1"), {std::to_string(*offset + 1)});
    return parsed;
  }
  std::array<std::string_view, kFields> raw;
  parsed.problem = CutFields(line, raw);
  if (!parsed.problem.empty()) return parsed;
  std::array<dataset::Value*, kFields - 1> texts = {&parsed.values.rendering, &parsed.values.title,
                                                    &parsed.values.notes, &parsed.values.docFile};
  for (size_t i = 0; i < kFields; ++i) {
    Unescaped field = UnescapeField(raw[i]);
    if (!field.problem.empty()) {
      parsed.problem = kTableFields[i] + ": " + field.problem;
    } else if (i == 0) {
      if (!field.value || field.value->empty())
        parsed.problem = Translated("mapping", "the sign is empty");
      else
        parsed.values.sign = std::move(*field.value);
    } else if (i == kFields - 1) {
      parsed.values.subject = SubjectValue(field.value);
      if (!parsed.values.subject)
        parsed.problem = Translated("mapping", "the subject key is not a 32-bit whole number");
    } else {
      *texts[i - 1] = TextValue(std::move(field.value));
    }
    if (!parsed.problem.empty()) return parsed;
  }
  return parsed;
}

}  // namespace

std::optional<std::string> WhyNoTextMakes(std::string_view sign) {
  const std::u16string units = Utf8ToUtf16(sign);
  if (engine::Classify(units.front()) != engine::CharClass::HebrewLetter)
    return Translated("mapping",
                      "the sign does not start with a Hebrew letter: only a text without any "
                      "Hebrew letter makes such a sign");
  for (size_t i = 1; i < units.size(); ++i) {
    switch (engine::Classify(units[i])) {
      case engine::CharClass::HebrewLetter:
        return Translated("mapping",
                          "the sign holds a second Hebrew letter, which starts a sign of its "
                          "own: no text makes it");
      case engine::CharClass::Skip:
        return Formatted(
            Translated("mapping",
                       "the sign holds \"%1\" (%2), which ends a sign in a text: no text makes it"),
            {MessageText(Utf16ToUtf8(units.substr(i, 1))),
             CodePoints(Utf16ToUtf8(units.substr(i, 1)))});
      case engine::CharClass::Attached:
        break;
    }
  }
  return std::nullopt;
}

ItemsImport::ItemsImport(ItemsWriter& writer, bool replace) : writer_(writer), replace_(replace) {}

void ItemsImport::Feed(std::string_view piece) {
  for (size_t end; (end = piece.find('\n')) != std::string_view::npos;
       piece.remove_prefix(end + 1)) {
    if (partial_.empty()) {
      Line(piece.substr(0, end));
    } else {
      partial_.append(piece.substr(0, end));
      Line(partial_);
      partial_.clear();
    }
  }
  partial_.append(piece);
}

void ItemsImport::Finish() {
  if (!partial_.empty()) Line(partial_);
  partial_.clear();
}

void ItemsImport::Line(std::string_view line) {
  ++lineNumber_;
  if (lineNumber_ == 1 && line.starts_with(kByteOrderMark))
    line.remove_prefix(kByteOrderMark.size());
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.empty() || (lineNumber_ == 1 && line == kTableHeader)) return;
  ParsedLine parsed = Parse(line);
  if (!parsed.problem.empty()) {
    ++skipped_;
    return Problem(parsed.problem, Translated("mapping", "skipped"));
  }
  if (const auto why = WhyNoTextMakes(parsed.values.sign))
    Problem(*why, Translated("mapping", "kept"));
  if (dataset::IsNull(parsed.values.rendering))
    Problem(
        Translated("mapping",
                   "the rendering is \\N (NULL): the sign converts to nothing until it gets one"),
        Translated("mapping", "kept"));
  Store(std::move(parsed.values));
}

void ItemsImport::Problem(const std::string& reason, const std::string& what) {
  writer_.Problem(Formatted(Translated("mapping", "line %1: %2 (%3)"),
                            {std::to_string(lineNumber_), reason, what}));
}

void ItemsImport::Store(ItemValues values) {
  if (!replace_) return writer_.Add(std::move(values));
  // Even a sign the table lacked when the run began: another program may add it before the write.
  const std::uint32_t occurrence = occurrences_[values.sign]++;
  writer_.Replace(std::move(values), occurrence);
}

}  // namespace mapping
