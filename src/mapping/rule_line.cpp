// One rule line: its words and quoted texts, its conditions and actions.
#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "common/text_codec.h"
#include "mapping/rules_file.h"

namespace mapping {
namespace {

using engine::Action;
using engine::Condition;
using engine::LetterSet;
using engine::MarkSet;

// A problem on the line being read, raised to ParseRule.
struct LineProblem {
  // Which problem ParseRule reports for the line, and the words it quotes (empty when none).
  RuleProblem problem;
  std::string detail;
};

// A quoted token keeps its text apart from the bare words, so a quoted "and", "then" or "when" is
// never taken as a keyword.
struct Token {
  std::string text;  // unescaped when quoted
  bool quoted = false;
};

MarkSet Marks(std::initializer_list<char32_t> marks) {
  MarkSet set = 0;
  for (char32_t mark : marks) set |= engine::MarkBit(mark);
  return set;
}
MarkSet MarkRange(char32_t first, char32_t last) {
  MarkSet set = 0;
  for (char32_t mark = first; mark <= last; ++mark) set |= engine::MarkBit(mark);
  return set;
}
LetterSet Letters(std::u32string_view letters) {
  LetterSet set = 0;
  for (char32_t letter : letters) set |= engine::LetterBit(letter);
  return set;
}

// The vowel marks are U+05B1 to U+05BB and U+05C7. kBareExcept adds the shewa, dagesh, shin dot
// and sin dot codes of the table below.
const MarkSet kVowels = MarkRange(0x05B1, 0x05BB) | Marks({0x05C7});
const MarkSet kBareExcept = kVowels | Marks({0x05B0, 0x05BC, 0x05C1, 0x05C2});

// `phrase` is matched against a condition's words joined by single spaces.
struct Word {
  std::string_view phrase;
  Condition condition;
  bool neighbours;  // may take "previous" or "next"
};

Condition Plain(Condition::Test test) {
  Condition condition;
  condition.test = test;
  return condition;
}
Condition MarkTest(MarkSet marks) {
  Condition condition = Plain(Condition::Test::AnyMark);
  condition.marks = marks;
  return condition;
}
// A negated AnyMark test: it holds when none of `marks` is present.
Condition NoMarkOf(MarkSet marks) {
  Condition condition = MarkTest(marks);
  condition.negated = true;
  return condition;
}
Condition LetterTest(LetterSet letters) {
  Condition condition = Plain(Condition::Test::Letter);
  condition.letters = letters;
  return condition;
}

// Every condition named by words. "bare" is "has none of these marks":
// its test is AnyMark, negated.
const std::vector<Word>& ConditionWords() {
  using T = Condition::Test;
  // Built once on first use. "dagesh" and "mappiq" name the same test. The entries marked false
  // cannot follow "previous" or "next".
  static const std::vector<Word> words = {
      {"bgdkpt", LetterTest(Letters(U"בגדכךפףת")), true},
      {"guttural", LetterTest(Letters(U"אהחע")), true},
      {"bare", NoMarkOf(kBareExcept), true},
      {"vowel", MarkTest(kVowels), true},
      {"long vowel", MarkTest(Marks({0x05B8, 0x05B5, 0x05B9, 0x05BA})), true},
      {"short vowel", MarkTest(Marks({0x05B7, 0x05B6, 0x05B4, 0x05BB, 0x05C7})), true},
      {"hatef", MarkTest(MarkRange(0x05B1, 0x05B3)), true},
      {"shewa", MarkTest(Marks({0x05B0})), true},
      {"hatef segol", MarkTest(Marks({0x05B1})), true},
      {"hatef patah", MarkTest(Marks({0x05B2})), true},
      {"hatef qamets", MarkTest(Marks({0x05B3})), true},
      {"hireq", MarkTest(Marks({0x05B4})), true},
      {"tsere", MarkTest(Marks({0x05B5})), true},
      {"segol", MarkTest(Marks({0x05B6})), true},
      {"patah", MarkTest(Marks({0x05B7})), true},
      {"qamets", MarkTest(Marks({0x05B8})), true},
      {"qamets qatan", MarkTest(Marks({0x05C7})), true},
      {"holem", MarkTest(Marks({0x05B9, 0x05BA})), true},
      {"qubuts", MarkTest(Marks({0x05BB})), true},
      {"dagesh", MarkTest(Marks({0x05BC})), true},
      {"mappiq", MarkTest(Marks({0x05BC})), true},
      {"shin dot", MarkTest(Marks({0x05C1})), true},
      {"sin dot", MarkTest(Marks({0x05C2})), true},
      {"meteg", MarkTest(Marks({0x05BD})), true},
      {"rafe", MarkTest(Marks({0x05BF})), true},
      {"maqaf", MarkTest(Marks({0x05BE})), true},
      {"accent", MarkTest(MarkRange(0x0591, 0x05AF)), true},
      {"doubled", Plain(T::Doubled), true},
      {"vocal shewa", Plain(T::VocalShewa), true},
      {"silent shewa", Plain(T::SilentShewa), true},
      {"first", Plain(T::First), true},
      {"last", Plain(T::Last), true},
      {"before maqaf", Plain(T::BeforeMaqaf), false},
      {"accented word", Plain(T::AccentedWord), false},
      {"after vowel", Plain(T::AfterVowel), false},
      {"after long vowel", Plain(T::AfterLongVowel), false},
  };
  return words;
}

struct ActionWord {
  std::string_view phrase;
  Action::Kind kind;
  bool takesText;
};

// `takesText` means the action's group must end in a quoted text; the other actions must have
// none. "vowel" here is the action and is separate from the condition of the same name.
constexpr std::array<ActionWord, 12> kActionWords = {{
    {"render", Action::Kind::Render, true},
    {"consonant", Action::Kind::Consonant, true},
    {"vowel", Action::Kind::Vowel, true},
    {"double", Action::Kind::Double, false},
    {"single", Action::Kind::Single, false},
    {"shewa vocal", Action::Kind::ShewaVocal, true},
    {"shewa silent", Action::Kind::ShewaSilent, false},
    {"vowel before", Action::Kind::VowelBefore, false},
    {"silent", Action::Kind::Silent, false},
    {"next silent", Action::Kind::NextSilent, false},
    {"word", Action::Kind::Word, true},
    {"ending", Action::Kind::Ending, true},
}};

// Only space, tab and carriage return separate tokens.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

std::string Trimmed(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// The text of a quote from after its opening mark; `at` ends after its closing mark.
std::string Quoted(std::string_view line, size_t& at) {
  std::string text;
  for (;;) {
    // A line that ends before the closing quote is an unclosed quote.
    if (at >= line.size()) throw LineProblem{RuleProblem::UnclosedQuote, ""};
    const char c = line[at++];
    if (c == '"') return text;
    if (c != '\\') {
      text += c;
      continue;
    }
    const std::string_view rest = line.substr(at);
    if (!rest.empty() && (rest[0] == '\\' || rest[0] == '"')) {
      text += line[at++];
      continue;
    }
    unsigned code = 0;
    const bool hex =
        rest.size() >= 5 && rest[0] == 'u' &&
        std::from_chars(rest.data() + 1, rest.data() + 5, code, 16).ptr == rest.data() + 5;
    if (!hex || (code >= 0xD800 && code < 0xE000))
      throw LineProblem{RuleProblem::BadEscape, "\\" + std::string(rest.substr(0, 5))};
    text += Utf16ToUtf8(std::u16string(1, char16_t(code)));
    at += 5;
  }
}

std::vector<Token> Tokens(std::string_view line) {
  std::vector<Token> tokens;
  for (size_t at = 0; at < line.size();) {
    // A quote mark also ends a bare word, so render"x" gives the two tokens render and "x".
    if (IsSpace(line[at])) {
      ++at;
    } else if (line[at] == '"') {
      ++at;
      tokens.push_back({Quoted(line, at), true});
    } else {
      const size_t start = at;
      while (at < line.size() && !IsSpace(line[at]) && line[at] != '"') ++at;
      tokens.push_back({std::string(line.substr(start, at - start)), false});
    }
  }
  return tokens;
}

// Where the comment starts: the first # outside a quote (the line's end when none).
size_t CommentStart(std::string_view line) {
  bool quoted = false;
  for (size_t at = 0; at < line.size(); ++at) {
    // Inside a quote, a backslash skips the next character, so \" does not end the quote and a #
    // inside a quote is kept.
    if (quoted && line[at] == '\\')
      ++at;
    else if (line[at] == '"')
      quoted = !quoted;
    else if (line[at] == '#' && !quoted)
      return at;
  }
  return line.size();
}

std::string Phrase(std::span<const Token> tokens) {
  std::string phrase;
  for (const Token& token : tokens) {
    if (!phrase.empty()) phrase += ' ';
    // Quoted tokens are shown between quote marks again for problem messages and table lookups. A
    // quoted token therefore never equals a bare phrase of the word tables.
    phrase += token.quoted ? '"' + token.text + '"' : token.text;
  }
  return phrase;
}

// The groups of tokens between the words "and".
std::vector<std::span<const Token>> Groups(std::span<const Token> tokens, RuleProblem empty) {
  std::vector<std::span<const Token>> groups;
  size_t start = 0;
  // Running `i` up to tokens.size() closes the last group. A leading, trailing or doubled "and",
  // or no tokens at all, gives an empty group and throws `empty`; for example "a and and b"
  // throws.
  for (size_t i = 0; i <= tokens.size(); ++i) {
    if (i < tokens.size() && (tokens[i].quoted || tokens[i].text != "and")) continue;
    if (i == start) throw LineProblem{empty, ""};
    groups.push_back(tokens.subspan(start, i - start));
    start = i + 1;
  }
  return groups;
}

// The Hebrew letters of `text`, which holds nothing else.
std::u32string HebrewLetters(std::string_view text) {
  std::u32string letters;
  for (size_t at = 0; at < text.size();) {
    const char32_t c = CodePointAt(text, at);
    // Only the letters U+05D0 to U+05EA are taken. A mark or any other character makes the whole
    // token a NotALetter problem.
    if (c < 0x05D0 || c > 0x05EA) throw LineProblem{RuleProblem::NotALetter, std::string(text)};
    letters += c;
  }
  return letters;
}

bool StartsWithHebrewLetter(std::string_view text) {
  size_t at = 0;
  // An empty text reads as code 0, which is not a letter.
  const char32_t c = text.empty() ? 0 : CodePointAt(text, at);
  return c >= 0x05D0 && c <= 0x05EA;
}

std::optional<Condition> MarkByCode(std::span<const Token> words) {
  // Any other form returns nullopt and is tried further by Named. Once the first word is "mark"
  // and there are two words, a bad code is a NotAMark problem and not an unknown condition.
  if (words.size() != 2 || words[0].text != "mark") return std::nullopt;
  const std::string_view code = words[1].text;
  unsigned mark = 0;
  // The code must be "U+" followed by hex digits that fill the whole word, and it must lie between
  // kFirstMark and kLastMark.
  const bool read = code.size() > 2 && code.substr(0, 2) == "U+" &&
                    std::from_chars(code.data() + 2, code.data() + code.size(), mark, 16).ptr ==
                        code.data() + code.size();
  if (!read || mark < engine::kFirstMark || mark > engine::kLastMark)
    throw LineProblem{RuleProblem::NotAMark, std::string(code)};
  return MarkTest(engine::MarkBit(mark));
}

// What the words of a condition (after "not", "previous" or "next") name;
// `neighbours` tells whether they may stand after "previous" or "next".
std::pair<Condition, bool> Named(std::span<const Token> words) {
  if (words.empty()) throw LineProblem{RuleProblem::NoCondition, ""};
  const std::string phrase = Phrase(words);
  // A quoted text has no place in a condition.
  if (std::any_of(words.begin(), words.end(), [](const Token& t) { return t.quoted; }))
    throw LineProblem{RuleProblem::UnexpectedText, phrase};
  // Named phrases are tried first, so a word in the table is never read as letters.
  for (const Word& word : ConditionWords())
    if (word.phrase == phrase) return {word.condition, word.neighbours};
  // "ending" followed by letters tests the word's ending. Tokens are joined, so "ending" with a
  // two-letter token and with two one-letter tokens give the same ending. An ending cannot follow
  // "previous" or "next".
  if (words[0].text == "ending") {
    Condition ending = Plain(Condition::Test::Ending);
    for (const Token& token : words.subspan(1)) ending.ending += HebrewLetters(token.text);
    if (ending.ending.empty()) throw LineProblem{RuleProblem::NotALetter, ""};
    return {ending, false};
  }
  if (auto mark = MarkByCode(words)) return {*mark, true};
  if (!StartsWithHebrewLetter(words[0].text))
    throw LineProblem{RuleProblem::UnknownCondition, phrase};
  LetterSet letters = 0;
  // Each token may hold several letters; all of them are joined into one set.
  for (const Token& token : words) letters |= Letters(HebrewLetters(token.text));
  return {LetterTest(letters), true};
}

Condition ConditionOf(std::span<const Token> words) {
  const auto is = [&](std::string_view word) { return !words.empty() && words[0].text == word; };
  // "not" must come before "previous" or "next". In "previous not vowel", the words "not vowel"
  // reach Named and fail as an unknown condition.
  const bool negated = is("not");
  if (negated) words = words.subspan(1);
  Condition::Of of = Condition::Of::This;
  if (is("previous") || is("next")) {
    of = is("previous") ? Condition::Of::Previous : Condition::Of::Next;
    words = words.subspan(1);
  }
  auto [condition, neighbours] = Named(words);
  if (of != Condition::Of::This && !neighbours)
    throw LineProblem{RuleProblem::TakesNoNeighbour, Phrase(words)};
  condition.of = of;
  // Negation is combined by exclusive or, so "not bare" becomes a plain AnyMark test of
  // kBareExcept: the sign has one of those marks.
  condition.negated = condition.negated != negated;
  return condition;
}

Action ActionOf(std::span<const Token> words) {
  // Groups never hands over an empty group, so back() is safe.
  const bool hasText = words.back().quoted;
  const auto named = words.first(words.size() - (hasText ? 1 : 0));
  const std::string phrase = Phrase(named);
  const auto word = std::find_if(kActionWords.begin(), kActionWords.end(),
                                 [&](const ActionWord& w) { return w.phrase == phrase; });
  // A group of only a quoted text gives an empty phrase, which matches no action. A quoted token
  // before the last one is also an unknown action.
  if (word == kActionWords.end() ||
      std::any_of(named.begin(), named.end(), [](const Token& t) { return t.quoted; }))
    throw LineProblem{RuleProblem::UnknownAction, Phrase(words)};
  if (word->takesText && !hasText) throw LineProblem{RuleProblem::NeedsText, phrase};
  if (!word->takesText && hasText) throw LineProblem{RuleProblem::UnexpectedText, Phrase(words)};
  return {word->kind, hasText ? words.back().text : std::string()};
}

RuleEntry Entry(std::string_view text, int line) {
  const size_t commentAt = CommentStart(text);
  const std::vector<Token> tokens = Tokens(text.substr(0, commentAt));
  std::span<const Token> rest(tokens);
  RuleEntry entry;
  entry.line = entry.rule.line = line;
  // "off" is allowed only as the first bare word; it marks both the entry and its rule as off.
  if (!rest.empty() && !rest[0].quoted && rest[0].text == "off") {
    entry.on = entry.rule.on = false;
    rest = rest.subspan(1);
  }
  if (rest.empty() || rest[0].quoted || rest[0].text != "when")
    throw LineProblem{RuleProblem::NoWhen, ""};
  // The first bare "then" ends the conditions. "when then" leaves the condition tokens empty, and
  // Groups reports NoCondition.
  const auto then = std::find_if(rest.begin(), rest.end(),
                                 [](const Token& t) { return !t.quoted && t.text == "then"; });
  if (then == rest.end()) throw LineProblem{RuleProblem::NoThen, ""};
  const size_t thenAt = size_t(then - rest.begin());
  for (auto group : Groups(rest.subspan(1, thenAt - 1), RuleProblem::NoCondition))
    entry.rule.conditions.push_back(ConditionOf(group));
  for (auto group : Groups(rest.subspan(thenAt + 1), RuleProblem::NoAction))
    entry.rule.actions.push_back(ActionOf(group));
  entry.text = Trimmed(text.substr(0, commentAt));
  // The trimmed text starts with the "off" token here, so dropping three characters and trimming
  // again leaves the rule as written without it.
  if (!entry.on) entry.text = Trimmed(std::string_view(entry.text).substr(3));
  // The comment is what follows the #, trimmed; an entry without a # keeps an empty comment.
  if (commentAt < text.size()) entry.comment = Trimmed(text.substr(commentAt + 1));
  return entry;
}

}  // namespace

RuleEntry ParseRule(std::string_view text, const std::string& file, int line) {
  try {
    return Entry(text, line);
  } catch (const LineProblem& problem) {
    // Each line problem becomes a RulesError holding that single problem, with the file and line
    // for the report.
    throw RulesError({{file, line, problem.problem, problem.detail}});
  }
}

}  // namespace mapping
