#pragma once
// Context rules: a layer over the sign-by-sign rendering that looks at one
// word at a time. A word's signs go in, each with its table rendering; each
// sign's final rendering comes out, and on request every rule that fired with
// what it changed. docs/rules.md describes the rules as a person writes them;
// mapping/rules_file.h reads that text into the Rule values below.
//
// Rules are tried sign by sign, from the word's first sign to its last, and
// on each sign in their order; a rule that holds acts at once, so later rules
// and later signs see what it did. A sign silenced, or rendered by a Word or
// Ending action, is done: no later rule tries or changes it.
//
// A rendering is seen as consonant + vowel + what follows: the consonant is
// what stands before the first vowel (a, e, i, o, u, ə, either case, with any
// accents, or a leading combining mark), the vowel runs to the last vowel.
// Raises AppError when the normaliser fails.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The Hebrew points and accents a condition can name, U+0591 to U+05C7, one
// bit each (bit n is U+0591 + n).
using MarkSet = std::uint64_t;
inline constexpr char32_t kFirstMark = 0x0591;
inline constexpr char32_t kLastMark = 0x05C7;
constexpr MarkSet MarkBit(char32_t mark) {
  return MarkSet(1) << (mark - kFirstMark);
}

// The 27 letters, U+05D0 to U+05EA, one bit each.
using LetterSet = std::uint32_t;
constexpr LetterSet LetterBit(char32_t letter) {
  return LetterSet(1) << (letter - 0x05D0);
}

struct Condition {
  enum class Test : std::uint8_t {
    Letter,          // the sign's letter is in `letters`
    AnyMark,         // the sign has a mark in `marks`
    Doubled,         // its consonant is written twice now
    VocalShewa,      // a rule made its shewa vocal
    SilentShewa,     // a rule made its shewa silent
    First,           // the word's first sign
    Last,            // the word's last sign
    BeforeMaqaf,     // the word ends in a maqaf
    Ending,          // the letters from here to the word's end are `ending`
    AccentedWord,    // some sign of the word has an accent
    AfterVowel,      // the rendering before the sign ends in a vowel
    AfterLongVowel,  // ... in a vowel with a macron or circumflex
  };
  enum class Of : std::uint8_t { This, Previous, Next };

  Test test = Test::Letter;
  Of of = Of::This;
  bool negated = false;
  LetterSet letters = 0;
  MarkSet marks = 0;
  std::u32string ending;  // Test::Ending
};

struct Action {
  enum class Kind : std::uint8_t {
    Render,       // consonant and vowel become `text`
    Consonant,    // the consonant becomes `text`
    Vowel,        // the vowel becomes `text`
    Double,       // the consonant twice, unless it already is
    Single,       // a consonant written twice, once
    ShewaVocal,   // the vowel becomes `text`, the shewa remembered as vocal
    ShewaSilent,  // the vowel becomes nothing, the shewa remembered as silent
    VowelBefore,  // the vowel goes before the consonant
    Silent,       // the sign renders as nothing
    NextSilent,   // the next sign renders as nothing
    Word,         // the whole word renders as `text`
    Ending,       // this sign and those after it render as `text`
  };
  Kind kind = Kind::Render;
  std::string text;  // UTF-8
};

struct Rule {
  std::vector<Condition> conditions;
  std::vector<Action> actions;
  bool on = true;  // a rule switched off is kept but never tried
  int line = 0;    // where it stands in its file, for the explanation
};

// One sign of a word: its text and its table rendering, both UTF-8 and both
// outliving the Apply call that reads them.
struct WordSign {
  std::string_view sign;
  std::string_view rendering;
};

// What one rule changed on one sign: its rendering before and after.
struct RuleChange {
  size_t sign = 0;
  std::string before;
  std::string after;
};

// A rule that fired: its index among the rules, the sign it was tried on,
// and every rendering it changed (none when it changed nothing).
struct RuleFiring {
  size_t rule = 0;
  size_t sign = 0;
  std::vector<RuleChange> changes;
};

// One word as the rules read it, for an explanation: the signs with their
// table renderings, the rules that fired, each sign's final rendering and
// the word they join into.
struct WordExplanation {
  std::span<const WordSign> signs;
  std::span<const RuleFiring> fired;
  std::span<const std::string> renderings;
  std::string result;
};

class ContextRules {
 public:
  explicit ContextRules(std::vector<Rule> rules);
  ~ContextRules();
  ContextRules(ContextRules&&) noexcept;
  ContextRules& operator=(ContextRules&&) noexcept;

  const std::vector<Rule>& Rules() const { return rules_; }

  // Each sign's rendering once every rule has been tried on `word`, in the
  // signs' order; valid until the next call. With `fired`, every rule that
  // fired is added to it in the order it fired.
  const std::vector<std::string>& Apply(std::span<const WordSign> word,
                                        std::vector<RuleFiring>* fired = nullptr);

 private:
  struct SignState;
  enum class Heard : std::uint8_t { Nothing, Consonant, Vowel, LongVowel };
  // What a sign must be for a rule to be tried on it: its conditions on the
  // sign's own letter and marks, the ones most rules fail on, made into
  // masks once; the rule's other conditions are tried after.
  struct Gate {
    MarkSet noneOf = 0;
    std::array<MarkSet, 3> anyOf{};  // each must meet the sign's marks; 0 for none
    std::vector<Condition> rest;
  };
  static constexpr size_t kNoLetter = 27;
  // Rules as bits in their order, 64 to a word.
  using RuleSet = std::vector<std::uint64_t>;
  void BuildGates();
  void Index(size_t rule, LetterSet letters, bool letterless, MarkSet firstMarks);
  void TryRules(size_t at, std::vector<RuleFiring>* fired);
  void Fire(size_t rule, size_t at, std::vector<RuleFiring>* fired);
  bool Passes(const Gate& gate, size_t at) const;
  bool Test(const Condition& condition, size_t at) const;
  bool EndingIs(std::u32string_view letters, size_t at) const;
  Heard HeardBefore(size_t at) const;
  void Act(const Action& action, size_t at);
  void SetWhole(size_t from, std::string_view text);
  void Renderings(std::vector<std::string>& into) const;

  std::vector<Rule> rules_;
  std::vector<Gate> gates_;  // one for each rule
  // The rules switched on whose gate a letter passes; the last set for a
  // sign without a letter.
  std::array<RuleSet, kNoLetter + 1> byLetter_;
  // The rules whose first mark condition a mark meets, by the mark's bit,
  // and those that have none: together, the rules a sign's marks may pass.
  std::array<RuleSet, 64> byMark_;
  RuleSet markless_;
  RuleSet candidates_;  // of the sign being ruled
  // Kept between words, so that a word allocates nothing new.
  std::vector<SignState> word_;
  size_t count_ = 0;  // signs of the word being ruled
  std::vector<std::string> renderings_;
  std::vector<std::string> before_;  // the renderings before a rule fired
};

}  // namespace engine
