#pragma once
// The text --explain prints for a word, and the rules window shows for the
// word under the cursor: the word, each sign with its table rendering, each
// rule that fired with its line and what it changed, and the result.
// docs/rules.md shows the form. A rendering that is nothing shows as
// "(nothing)", one that starts with a combining mark as its code.
#include <string>
#include <vector>

#include "engine/context_rules.h"

namespace mapping {

std::string ExplanationText(const engine::WordExplanation& word,
                            const std::vector<engine::Rule>& rules);

}  // namespace mapping
