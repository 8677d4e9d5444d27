/*
 * Turns a rules text into RuleEntry values and back. ParseRules cuts the text at newlines and
 * feeds each numbered line to a Reader. The Reader hands rule lines to ParseRule and ties each
 * result to the comment lines right above it and to the lines kept before those. Errors from every
 * bad line are gathered and thrown together as one RulesError after the last line, so a text with
 * any bad line yields nothing. The file, table and scheme readers all end in ParseRules, each
 * naming the source its errors should show.
 */
#include "mapping/rules_file.h"

#include <algorithm>

#include "data/stored_rules.h"
#include "mapping/scheme.h"
#include "platform/file_system.h"
#include "platform/program_text.h"

namespace mapping {
namespace {

// Maps each problem to its translated sentence, filling %1 with the detail where the problem
// carries one; a value that no case names falls through to the bare detail.
std::string Reason(const RuleError& error) {
  const std::string& d = error.detail;
  switch (error.problem) {
    case RuleProblem::NoWhen:
      return Translated("mapping", "a rule starts with \"when\"");
    case RuleProblem::NoThen:
      return Translated("mapping", "no \"then\" after the conditions");
    case RuleProblem::NoCondition:
      return Translated("mapping", "a condition is missing before \"and\" or \"then\"");
    case RuleProblem::NoAction:
      return Translated("mapping", "an action is missing after \"then\" or \"and\"");
    case RuleProblem::UnknownCondition:
      return Formatted(Translated("mapping", "unknown condition: \"%1\""), {d});
    case RuleProblem::UnknownAction:
      return Formatted(Translated("mapping", "unknown action: \"%1\""), {d});
    case RuleProblem::NeedsText:
      return Formatted(Translated("mapping", "\"%1\" needs its text in double quotes"), {d});
    case RuleProblem::UnexpectedText:
      return Formatted(Translated("mapping", "no text in quotes belongs here: %1"), {d});
    case RuleProblem::UnclosedQuote:
      return Translated("mapping", "a quote is not closed");
    case RuleProblem::BadEscape:
      return Formatted(Translated("mapping", "a backslash starts \\uXXXX, \\\\ or \\\" only: %1"),
                       {d});
    case RuleProblem::NotALetter:
      return Formatted(Translated("mapping", "not Hebrew letters: \"%1\""), {d});
    case RuleProblem::NotAMark:
      return Formatted(Translated("mapping", "not a Hebrew point or accent (U+0591 to U+05C7): %1"),
                       {d});
    case RuleProblem::TakesNoNeighbour:
      return Formatted(Translated("mapping", "\"%1\" takes no \"previous\" or \"next\""), {d});
    case RuleProblem::CannotRead:
      return Formatted(Translated("mapping", "cannot read the rules: %1"), {d});
  }
  return d;
}

std::string AllTexts(const std::vector<RuleError>& errors) {
  std::string text;
  // Puts one error on each line, with no newline after the last.
  for (const RuleError& error : errors) text += (text.empty() ? "" : "\n") + RuleErrorText(error);
  return text;
}

// Strips spaces and tabs at both ends, and also a carriage return at the end, so lines from a file
// with CRLF endings read the same.
std::string_view Trimmed(std::string_view line) {
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
    line.remove_suffix(1);
  return line;
}

// Reads the lines one by one: comment lines wait for the rule they stand
// over; an empty line makes them part of the lines before it instead.
class Reader {
 public:
  explicit Reader(const std::string& file) : file_(file) {}

  // Sorts one line by its trimmed form: blank, comment (first non-blank character '#'), or rule.
  void Line(std::string_view line, int number) {
    const std::string_view trimmed = Trimmed(line);
    if (trimmed.empty()) {
      // A blank line parts the held comment lines from the rule below, so they move verbatim into
      // before_ as a heading; the blank line itself is kept untrimmed.
      PassOverComment();
      before_ += std::string(line) + "\n";
      return;
    }
    if (trimmed.front() == '#') {
      // The raw line is kept in case it becomes a heading; the words after '#' are kept for the
      // rule's comment.
      held_.emplace_back(line);
      comment_.emplace_back(Trimmed(trimmed.substr(1)));
      return;
    }
    // A bad line is recorded and reading goes on, so one RulesError can list every bad line. Its
    // held comment is then dropped, which loses nothing because Finish throws.
    try {
      Rule(ParseRule(line, file_, number));
    } catch (const RulesError& error) {
      errors_.insert(errors_.end(), error.Errors().begin(), error.Errors().end());
    }
    held_.clear();
    comment_.clear();
  }

  RulesText Finish() {
    // Throws before anything is returned, so no caller ever sees a partial list.
    if (!errors_.empty()) throw RulesError(errors_);
    // Comment lines with no rule under them, and trailing blank lines, end up in end as they
    // stand.
    PassOverComment();
    text_.end = std::move(before_);
    return std::move(text_);
  }

 private:
  void PassOverComment() {
    for (const std::string& line : held_) before_ += line + "\n";
    held_.clear();
    comment_.clear();
  }
  void Rule(RuleEntry entry) {
    std::string comment;
    // The comment lines above and any comment ParseRule put on the entry become one space-joined
    // string: "# a" and "# b" over a rule whose own comment is "c" give "a b c", which Text writes
    // back as the single line "# a b c".
    for (const std::string& line : comment_) comment += (comment.empty() ? "" : " ") + line;
    if (!entry.comment.empty()) comment += (comment.empty() ? "" : " ") + entry.comment;
    entry.comment = std::move(comment);
    entry.before = std::move(before_);
    // Clearing the moved-from buffer makes sure the next rule starts with nothing before it.
    before_.clear();
    text_.rules.push_back(std::move(entry));
  }

  // Held by reference, so the Reader must not outlive the name it was built with.
  const std::string& file_;
  RulesText text_;
  std::vector<RuleError> errors_;
  std::string before_;                // lines that belong to no comment
  std::vector<std::string> held_;     // comment lines over the next rule, as they stand
  std::vector<std::string> comment_;  // their plain words
};

}  // namespace

std::string RuleErrorText(const RuleError& error) {
  const std::string where =
      error.line > 0 ? error.file + ":" + std::to_string(error.line) : error.file;
  return where + ": " + Reason(error);
}

RulesError::RulesError(std::vector<RuleError> errors)
    : AppError(AllTexts(errors), "RulesError"), errors_(std::move(errors)) {}

std::vector<engine::Rule> RulesText::EngineRules() const {
  std::vector<engine::Rule> engineRules;
  engineRules.reserve(rules.size());
  for (const RuleEntry& entry : rules) {
    // Each copy takes its entry's switch, so rules that are off stay in the list, marked off.
    engineRules.push_back(entry.rule);
    engineRules.back().on = entry.on;
  }
  return engineRules;
}

std::string RulesText::Text() const {
  std::string text;
  for (const RuleEntry& entry : rules) {
    // Writes each rule after the lines kept before it: its comment as one '#' line, then its text
    // with "off " in front when it is switched off. end comes last.
    text += entry.before;
    if (!entry.comment.empty()) text += "# " + entry.comment + "\n";
    text += (entry.on ? "" : "off ") + entry.text + "\n";
  }
  return text + end;
}

RulesText ParseRules(std::string_view text, const std::string& file) {
  Reader reader(file);
  int number = 0;
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    reader.Line(text.substr(0, end), ++number);
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return reader.Finish();
}

std::string ReadRulesText(const std::string& path) {
  try {
    return platform::ReadWholeFile(path);
  } catch (const AppError& error) {
    throw RulesError({{path, 0, RuleProblem::CannotRead, error.what()}});
  }
}

RulesText LoadRules(const std::string& path) {
  return ParseRules(ReadRulesText(path), path);
}

namespace {

std::optional<RulesText> ParsedTableRules(const std::optional<StoredRules>& stored) {
  if (!stored) return std::nullopt;
  // Names the table's rules by their stored source in every error.
  return ParseRules(
      stored->text,
      Formatted(Translated("mapping", "context rules of the table (%1)"), {stored->source}));
}

}  // namespace

std::optional<RulesText> ReadTableRules(sqlite::Database& db) {
  return ParsedTableRules(ReadStoredRules(db));
}

std::optional<RulesText> ReadTableRules(ItemsStore& store) {
  return ParsedTableRules(ReadStoredRules(store));
}

std::string RulesFilePath(const std::string& argument, const std::string& schemeDir) {
  return ShippedFilePath(argument, schemeDir, ".rules");
}

RulesToStore ReadRulesToStore(const std::string& path, const std::string& source) {
  std::string text = ReadRulesText(path);
  const RulesText rules = ParseRules(text, path);
  // Stores the text exactly as read, not as Text would rewrite it. The parse only checks the text
  // and counts its rules and the switched-off ones.
  RulesToStore read{{source, std::move(text)}, rules.rules.size(), 0};
  for (const RuleEntry& rule : rules.rules) read.switchedOff += rule.on ? 0 : 1;
  return read;
}

std::optional<RulesToStore> RulesOfScheme(const std::string& schemeArgument,
                                          const std::string& schemeDir) {
  const std::string scheme = SchemeFilePath(schemeArgument, schemeDir);
  // A ".tsv" ending is replaced only after at least one other character. "sbl-academic" gives
  // SCHEMEDIR/sbl-academic.rules, while "mine.txt" gives "mine.txt.rules".
  const bool tsv = scheme.size() > 4 && scheme.ends_with(".tsv");
  const std::string path = (tsv ? scheme.substr(0, scheme.size() - 4) : scheme) + ".rules";
  // A scheme without a rules file is not an error.
  if (!platform::Files().FileExists(path)) return std::nullopt;
  return ReadRulesToStore(path, schemeArgument);
}

}  // namespace mapping
