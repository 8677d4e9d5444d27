#include "mapping/table_import.h"

#include <array>
#include <charconv>
#include <optional>

#include "app/items_sign_table.h"
#include "common/text_codec.h"
#include "data/datamodule.h"
#include "mapping/fields.h"
#include "mapping/table_export.h"

namespace mapping {

namespace {

constexpr size_t kFields = std::tuple_size_v<decltype(kTableFields)>;
const std::array<std::string, kFields - 1> kColumns = {"itm_PhoneticSign", "itm_Title", "itm_Notes",
                                                       "itm_DocFile", "itm_Fk_Subj"};

struct ParsedLine {
  std::array<dataset::Value, kFields> values;
  std::string problem;
};

dataset::Value TextValue(std::optional<std::string> text) {
  if (!text) return {};
  return std::move(*text);
}

// The subject key as the table holds it: a 32-bit whole number or NULL.
std::optional<dataset::Value> SubjectValue(const std::optional<std::string>& text) {
  if (!text) return dataset::Value{};
  std::int32_t number;
  const char* end = text->data() + text->size();
  const auto [stop, error] = std::from_chars(text->data(), end, number);
  if (text->empty() || error != std::errc() || stop != end) return std::nullopt;
  return dataset::Value{std::int64_t{number}};
}

ParsedLine Parse(std::string_view line) {
  ParsedLine parsed;
  if (const auto offset = FirstInvalidUtf8(line)) {
    parsed.problem = "invalid UTF-8 at byte " + std::to_string(*offset + 1);
    return parsed;
  }
  std::array<std::string_view, kFields> raw;
  size_t count = 0;
  for (size_t start = 0;; ++count) {
    const size_t tab = line.find('\t', start);
    if (count < kFields) raw[count] = line.substr(start, tab - start);
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  if (++count != kFields) {
    parsed.problem = "expected 6 tab-separated fields, found " + std::to_string(count);
    return parsed;
  }
  for (size_t i = 0; i < kFields; ++i) {
    Unescaped field = UnescapeField(raw[i]);
    if (!field.problem.empty()) {
      parsed.problem = kTableFields[i] + ": " + field.problem;
      return parsed;
    }
    if (i == 0 && (!field.value || field.value->empty())) {
      parsed.problem = "the sign is empty";
      return parsed;
    }
    if (i == kFields - 1) {
      const auto subject = SubjectValue(field.value);
      if (!subject)
        parsed.problem = "the subject key is not a 32-bit whole number";
      else
        parsed.values[i] = *subject;
    } else {
      parsed.values[i] = TextValue(std::move(field.value));
    }
  }
  return parsed;
}

}  // namespace

ItemsImport::ItemsImport(TDatModMain& module, bool replace, MessageSink message,
                         MalformedSink malformed)
    : module_(module),
      replace_(replace),
      message_(std::move(message)),
      malformed_(std::move(malformed)) {}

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
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.empty() || (lineNumber_ == 1 && line == kTableHeader)) return;
  ParsedLine parsed = Parse(line);
  if (!parsed.problem.empty()) {
    ++counts_.skipped;
    malformed_(lineNumber_, parsed.problem);
    return;
  }
  Store(parsed.values);
}

void ItemsImport::Store(const std::array<dataset::Value, 6>& values) {
  dataset::Query& items = module_.SQLQryItems;
  const std::string& sign = std::get<std::string>(values[0]);
  dataset::Field& rendering = module_.SQLQryItemsitm_PhoneticSign;
  if (items.Locate("itm_HebrSign", sign)) {
    if (replace_ && rendering.GetValue() != values[1]) {
      items.Edit();
      rendering.SetValue(values[1]);
      items.Post();
      ++counts_.replaced;
      message_(sign + kMsgReplaced);
    } else {
      ++counts_.existing;
      message_(sign + cns_MsgBestaatAl);
    }
    return;
  }
  items.Insert();
  module_.SQLQryItemsitm_HebrSign.SetAsString(sign);
  for (size_t i = 1; i < kFields; ++i) items.FieldByName(kColumns[i - 1]).SetValue(values[i]);
  items.Post();
  ++counts_.added;
  message_(sign + cns_MsgToegevoegd);
}

}  // namespace mapping
