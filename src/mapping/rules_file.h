#pragma once
// The text of a table's context rules, as docs/rules.md describes it: read
// into the engine's rules, kept with each rule's comment, its on/off switch
// and its line, and written back as text that reads the same (so the rules
// window can change one rule and store the lot).
//
// A text with any line that cannot be read is refused as a whole: Parse
// raises RulesError with every such line, each with the file, its number and
// the reason as a message identifier with its value, so the window can show
// it in the user's language and the converter in English.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/stored_rules.h"
#include "engine/context_rules.h"
#include "platform/app_error.h"

class ItemsStore;
namespace sqlite {
class Database;
}

namespace mapping {

// Why a rule line cannot be read.
enum class RuleProblem {
  NoWhen,            // the line does not start with "when" (or "off when")
  NoThen,            // no "then" after the conditions
  NoCondition,       // nothing between "when" and "then", or an empty one around "and"
  NoAction,          // nothing after "then", or an empty one around "and"
  UnknownCondition,  // detail: the condition
  UnknownAction,     // detail: the action
  NeedsText,         // detail: the action that needs its text in double quotes
  UnexpectedText,    // detail: text in quotes where none belongs
  UnclosedQuote,
  BadEscape,         // detail: the escape
  NotALetter,        // detail: what should have been Hebrew letters
  NotAMark,          // detail: the code after "mark"
  TakesNoNeighbour,  // detail: the condition that "previous" or "next" cannot take
  CannotRead,        // detail: the system's reason (the whole file)
};

struct RuleError {
  std::string file;
  int line = 0;  // 0 when it is about the whole file
  RuleProblem problem = RuleProblem::NoWhen;
  std::string detail;
};

// "FILE:LINE: REASON", as the converter prints it.
std::string RuleErrorText(const RuleError& error);

class RulesError : public AppError {
 public:
  explicit RulesError(std::vector<RuleError> errors);
  const std::vector<RuleError>& Errors() const { return errors_; }

 private:
  std::vector<RuleError> errors_;
};

// One rule as its file holds it.
struct RuleEntry {
  // The lines above its comment, as they stand: empty lines, and comment
  // lines that an empty line parts from it (a heading over several rules).
  std::string before;
  std::string comment;  // the plain words of the comment lines right above it and after it
  std::string text;     // "when ... then ...", without "off" and without the comment
  bool on = true;
  int line = 0;
  engine::Rule rule;
};

struct RulesText {
  std::vector<RuleEntry> rules;
  std::string end;  // the lines after the last rule, as they stand

  // The engine's rules, in order, those switched off included (as off).
  std::vector<engine::Rule> EngineRules() const;
  // The text that Parse reads back into the same rules and comments.
  std::string Text() const;
};

// Reads a rules text; `file` names it in every error. Raises RulesError.
RulesText ParseRules(std::string_view text, const std::string& file);

// Reads one rule line (the rules window's edit box): `line` is its number.
// Raises RulesError.
RuleEntry ParseRule(std::string_view text, const std::string& file, int line);

// The text of the file at `path`; RulesError (CannotRead) when it cannot be read.
std::string ReadRulesText(const std::string& path);
// Reads and parses the file at `path`.
RulesText LoadRules(const std::string& path);

// The rules stored in the database `db` is open on, nullopt when it has
// none. Errors name them "context rules of the table (SOURCE)".
std::optional<RulesText> ReadTableRules(sqlite::Database& db);
// The same through the store, which lets go of its read lock after.
std::optional<RulesText> ReadTableRules(ItemsStore& store);

// The rules file that an argument of --rules names: a shipped scheme's rules
// by name ("sbl-academic": NAME.rules in `schemeDir`), else a path.
std::string RulesFilePath(const std::string& argument, const std::string& schemeDir);

// Rules read from a file to be stored with a table, and what they hold.
struct RulesToStore {
  StoredRules stored;
  size_t count = 0;
  size_t switchedOff = 0;
};
// Reads and parses the file at `path`, stored as coming from `source`.
// Raises RulesError.
RulesToStore ReadRulesToStore(const std::string& path, const std::string& source);
// The rules a scheme comes with, stored as coming from `schemeArgument`: its
// NAME.rules beside a shipped scheme, the scheme file's path with ".rules"
// for its ".tsv" for one of the user's; nullopt when it has none. A fill
// stores them with the renderings, so that its table reads as the scheme
// means. Raises RulesError for a file that cannot be read.
std::optional<RulesToStore> RulesOfScheme(const std::string& schemeArgument,
                                          const std::string& schemeDir);

}  // namespace mapping
