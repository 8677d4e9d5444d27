/*
 * Builds the multi-line explanation of one word. It writes the signs joined on one line, then an
 * indented line for each sign with its rendering after a tab. Next comes a line for each fired
 * rule, giving that rule's line and the changes it made, and last a line with the result.
 */
#include "mapping/rule_explanation.h"

#include <cstdio>

#include "common/text_codec.h"
#include "engine/rendering_join.h"
#include "platform/program_text.h"

namespace mapping {
namespace {

// A rendering as it can be read alone: a combining mark at its start has no
// character to stand on, so it shows as its code.
std::string Shown(std::string_view rendering) {
  if (rendering.empty()) return Translated("mapping", "(nothing)");
  std::string shown;
  size_t at = 0;
  while (engine::StartsWithCombiningMark(rendering.substr(at))) {
    char code[12];
    std::snprintf(code, sizeof code, "\\u%04X", unsigned(CodePointAt(rendering, at)));
    shown += code;
  }
  return shown + std::string(rendering.substr(at));
}

std::string Changes(const engine::WordExplanation& word, const engine::RuleFiring& firing) {
  // Each change names its sign by index into word.signs and shows its before and after renderings;
  // changes are joined by "; ".
  if (firing.changes.empty()) return Translated("mapping", "no change");
  std::string text;
  for (const engine::RuleChange& change : firing.changes) {
    if (!text.empty()) text += "; ";
    text += std::string(word.signs[change.sign].sign) + " " + Shown(change.before) + " \u2192 " +
            Shown(change.after);
  }
  return text;
}

}  // namespace

std::string ExplanationText(const engine::WordExplanation& word,
                            const std::vector<engine::Rule>& rules) {
  std::string text;
  for (const engine::WordSign& sign : word.signs) text += sign.sign;
  text += "\n";
  for (const engine::WordSign& sign : word.signs)
    text += "  " + std::string(sign.sign) + "\t" + Shown(sign.rendering) + "\n";
  // firing.rule indexes `rules`, so this must be the rule list the explanation was made from.
  for (const engine::RuleFiring& firing : word.fired)
    text += Formatted(Translated("mapping", "  rule at line %1: %2"),
                      {std::to_string(rules[firing.rule].line), Changes(word, firing)}) +
            "\n";
  return text + "  = " + word.result + "\n";
}

}  // namespace mapping
