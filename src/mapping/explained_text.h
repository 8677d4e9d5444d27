#pragma once
// A short text converted through a table's signs and context rules with
// every word explained, as the windows show it: the rules window's sample
// and the word under the main window's cursor. Signs are looked up exactly,
// as the window's convert looks them up; a sign the table lacks renders as
// "#". Raises what the rule layer raises.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/context_rules.h"
#include "mapping/sign_map.h"

namespace mapping {

struct ExplainedText {
  std::string text;                // the conversion
  std::vector<std::string> words;  // each word's explanation (rule_explanation.h), in order
};

ExplainedText ConvertExplained(const SignMap& table, engine::ContextRules& rules,
                               std::string_view utf8);

// The word of `text` around position `at` (UTF-16 units), as the rules cut
// words: [begin, end); begin == end where no word stands.
std::pair<size_t, size_t> WordAround(std::u16string_view text, size_t at);

}  // namespace mapping
