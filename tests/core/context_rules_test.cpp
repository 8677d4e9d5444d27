// The context rules below the programs: how rules apply to a word's signs
// (order, done signs, neighbours at a word's edges, what was heard before a
// sign), words cut at maqaf and in long runs, what an explanation records,
// and the rules text: every reason a line is refused, with its file and
// line, and comments and switches kept through a rewrite.
#include "engine/context_rules.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/remembered_words.h"
#include "engine/ruled_words.h"
#include "engine/sign_walk.h"
#include "mapping/rule_explanation.h"
#include "mapping/rules_file.h"

namespace {

using Signs = std::vector<std::pair<std::string, std::string>>;  // sign, table rendering

// Parses `text` as a file named test.rules and builds context rules from it; a bad line throws
// RulesError here and fails the test.
engine::ContextRules Rules(const std::string& text) {
  return engine::ContextRules(mapping::ParseRules(text, "test.rules").EngineRules());
}

// The word's renderings through `rules`, joined as a convert run joins them.
std::string Ruled(engine::ContextRules& rules, const Signs& signs,
                  std::vector<engine::RuleFiring>* fired = nullptr) {
  // Each pair becomes a word sign with its table rendering, in the order given.
  std::vector<engine::WordSign> word;
  for (const auto& [sign, rendering] : signs) word.push_back({sign, rendering});
  std::string joined;
  // The renderings Apply returns are joined with no separator, and a non-null `fired` asks Apply
  // to record each firing.
  for (const std::string& rendering : rules.Apply(word, fired)) joined += rendering;
  return joined;
}

// One table-driven case: a description printed on failure, the rules text, the word's signs with
// their table renderings, and the expected joined result.
struct Case {
  std::string what, rules;
  Signs signs;
  std::string expected;
};

TEST(ContextRules, ApplySignBySignInOrderAsTheDocumentationSays) {
  // Traces of several cases. In the previous-sign case, the first sign has no previous sign, so
  // only the not-rule fires and gives ʾN. The second sign follows no shewa and gives bN. The third
  // follows a shewa, so render replaces it wholly with P. In the double case, the table's mm
  // already counts as doubled and single brings it back to m, while ב, doubled by two rules, gains
  // only one b.
  const std::vector<Case> cases = {
      {"a later rule sees an earlier one's work on the same sign",
       "when shewa and first then shewa vocal \"ə\"\nwhen vocal shewa then consonant \"B\"",
       {{"בְּ", "b"}, {"נֵ", "nē"}},
       "Bənē"},
      {"a later rule wins where two render",
       "when ב then render \"x\"\nwhen ב then render \"y\"",
       {{"בָּ", "bā"}},
       "y"},
      {"a silenced sign is done: no later rule revives it",
       "when tsere and next י and next bare then vowel \"ê\" and next silent\n"
       "when י then render \"y\"",
       {{"בֵּ", "bē"}, {"י", "\u0302"}, {"ת", "t"}},
       "bêt"},
      {"signs before are read as the rules left them: a silent shewa is a consonant",
       "when shewa then shewa silent\nwhen bgdkpt and dagesh and after vowel then double",
       {{"מִ", "mi"}, {"שְׁ", "šə"}, {"פָּ", "pā"}},
       "mišpā"},
      {"a vowel letter's circumflex counts as a long vowel before the next sign",
       "when ת and after long vowel then consonant \"T\"",
       {{"בִּ", "bi"}, {"י", "\u0302"}, {"ת", "t"}},
       "b\u0069\u0302T"},
      {"a short vowel is not a long one",
       "when ת and after long vowel then consonant \"T\"",
       {{"בַּ", "ba"}, {"ת", "t"}},
       "bat"},
      {"after vowel: not at a word's first sign",
       "when after vowel then double",
       {{"בְּ", "b"}},
       "b"},
      {"no previous sign: a condition on it fails, and holds with not",
       "when previous shewa then render \"P\"\nwhen not previous shewa then vowel \"N\"",
       {{"אָ", "ʾā"}, {"בְ", "b"}, {"ג", "g"}},
       "ʾNbNP"},
      {"next last: the next sign ends the word",
       "when qamets and next ה and next bare and next last then vowel \"â\" and next silent",
       {{"שָׁ", "šā"}, {"נָ", "nā"}, {"ה", "h"}},
       "šānâ"},
      {"a rule switched off is not tried", "off when ב then render \"x\"", {{"בָּ", "bā"}}, "bā"},
      {"double once, and single undoes it; the table's own double counts too",
       "when ב then double\nwhen ב then double\nwhen מ and first then single",
       {{"מּ", "mm"}, {"בּ", "b"}},
       "mbb"},
      {"vowel before: furtive patah, the punctuation after it stays last",
       "when ח and patah and last then vowel before",
       {{"רוּ", "rû"}, {"חַ־", "ḥa-"}},
       "rûaḥ-"},
      {"render keeps what follows the vowel",
       "when כ and qamets and before maqaf then render \"ko\"",
       {{"כָּ", "kā"}, {"ל־", "l-"}},
       "kol-"},
      {"word: the whole word, whatever came before in it",
       "when ending יהוה and first then word \"yhwh\"",
       {{"יְ", "yə"}, {"הֹ", "hō"}, {"וָ", "wā"}, {"ה", "h"}},
       "yhwh"},
      {"ending: from the sign on, and done for later rules",
       "when ending יהוה and not first then ending \"-yhwh\"\n"
       "when י and bare and previous patah then render \"y\"",
       {{"לַ", "la"}, {"י", "\u0302"}, {"הֹ", "hō"}, {"וָ", "wā"}, {"ה", "h"}},
       "la-yhwh"},
      {"ending: only up to the word's end",
       "when ending יהוה then word \"yhwh\"",
       {{"יְ", "y"}, {"הֹ", "hō"}, {"וָ", "wā"}, {"ה", "h"}, {"ם", "m"}},
       "yhōwāhm"},
      {"accented word and mark by code",
       "when hireq and not accented word then vowel \"ī\"\nwhen mark U+05C4 then render \"D\"",
       {{"מִ", "mi"}, {"נ\u05C4", "n"}},
       "mīD"},
      {"bare: accents and meteg may stand on the sign, a dagesh may not",
       "when י and bare then render \"Y\"",
       {{"י\u0596", "\u0302"}, {"יּ", "yy"}, {"י\u05BD", "\u0302"}},
       "YyyY"},
      {"letters and kinds: bgdkpt, guttural, final forms named apart",
       "when bgdkpt then consonant \"B\"\nwhen guttural then consonant \"G\"\nwhen ך then "
       "consonant \"K\"",
       {{"ת", "t"}, {"ע", "ʿ"}, {"ך", "k"}, {"ל", "l"}},
       "BGKl"},
  };
  // Each case gets fresh rules parsed from its own text, and the description names the failing
  // case.
  for (const Case& c : cases) {
    engine::ContextRules rules = Rules(c.rules);
    EXPECT_EQ(Ruled(rules, c.signs), c.expected) << c.what;
  }
}

TEST(ContextRules, EachFiringRecordsWhatItChangedOnEverySign) {
  // Only rule 1, the second counted from 0, fires on the three-sign word, because its last sign ת
  // carries no shewa.
  engine::ContextRules rules = Rules(
      "when shewa and last then shewa silent\n"
      "when tsere and next י and next bare then vowel \"ê\" and next silent\n");
  std::vector<engine::RuleFiring> fired;
  EXPECT_EQ(Ruled(rules, {{"בֵּ", "bē"}, {"י", "\u0302"}, {"ת", "t"}}, &fired), "bêt");
  // That one firing, at sign 0, records two changes: sign 0's bē turned into bê, and sign 1's
  // circumflex emptied by silent.
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_EQ(fired[0].rule, 1u);
  EXPECT_EQ(fired[0].sign, 0u);
  ASSERT_EQ(fired[0].changes.size(), 2u);
  EXPECT_EQ(fired[0].changes[0].before, "bē");
  EXPECT_EQ(fired[0].changes[0].after, "bê");
  EXPECT_EQ(fired[0].changes[1].sign, 1u);
  EXPECT_EQ(fired[0].changes[1].after, "");

  // A rule that holds but changes nothing is told too.
  fired.clear();
  // ךְ is a shewa on the last sign, so the first rule holds, but its rendering k has no vowel to
  // silence, so the firing lists no changes.
  EXPECT_EQ(Ruled(rules, {{"ךְ", "k"}}, &fired), "k");
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_TRUE(fired[0].changes.empty());
  // Without a list nothing is recorded, and the result is the same.
  EXPECT_EQ(Ruled(rules, {{"בֵּ", "bē"}, {"י", "\u0302"}, {"ת", "t"}}), "bêt");
}

// A convert run in miniature: the walk over a text, each sign rendered from
// a map, through RuledWords, skip characters copied.
class MapRun {
 public:
  static constexpr bool kKeepsSkips = true;
  // The rendering callback captures this, so a MapRun must stay where it was built; the copy
  // operations are deleted for that reason.
  MapRun(engine::ContextRules& rules, std::map<std::string, std::string> table)
      : ruled_(rules, [this](std::string_view sign) { return RenderingOf(sign); }),
        table_(std::move(table)) {}
  MapRun(const MapRun&) = delete;
  MapRun& operator=(const MapRun&) = delete;

  // Ending the word after Finish makes sure a text without a final boundary still gets its last
  // word ruled and written.
  std::string Convert(std::string_view text) {
    engine::SignWalk<engine::Utf8Units, MapRun> walk(*this);
    walk.Feed(text);
    walk.Finish();
    ruled_.EndWord(*this);
    return out_;
  }
  void Explain(const std::vector<engine::Rule>& rules) {
    // Each explained word's text is appended; `rules` is captured by reference and must outlive
    // the conversions that follow.
    ruled_.SetExplainer([this, &rules](const engine::WordExplanation& word) {
      explained_ += mapping::ExplanationText(word, rules);
    });
  }
  void Sign(std::string_view sign) { ruled_.Sign(sign, *this); }
  // A skip run first ends the current word, so the word is ruled and written before the skipped
  // characters follow it.
  void Skip(std::string_view skips) {
    ruled_.EndWord(*this);
    out_ += skips;
  }
  // The output interface handed on as *this: read what is written so far, cut it back to a length,
  // or append to it.
  std::string_view Text() const { return out_; }
  void Truncate(size_t size) { out_.resize(size); }
  void Put(std::string_view piece) { out_ += piece; }

  std::string explained_;

 private:
  std::string_view RenderingOf(std::string_view sign) const {
    const auto found = table_.find(std::string(sign));
    // A sign missing from the map renders as #, so an unexpected sign shows up in the result.
    return found == table_.end() ? std::string_view("#") : std::string_view(found->second);
  }

  engine::RuledWords ruled_;
  std::map<std::string, std::string> table_;
  std::string out_;
};

TEST(RuledWords, AMaqafAndSkipCharactersEndAWordAndLongRunsAreRuledInPieces) {
  engine::ContextRules rules = Rules("when first then consonant \"F\"\nwhen last then vowel \"L\"");
  // The maqaf ends a word, so הָ starts a new one: כָּ gives Fā, ל־ gives lL-, הָ gives Fā, ב
  // gives bL, and the final כָּל again gives FālL.
  MapRun words(rules, {{"כָּ", "kā"}, {"ל־", "l-"}, {"ל", "l"}, {"הָ", "hā"}, {"ב", "b"}});
  // The vowel goes before what follows it: l + L + the maqaf's "-".
  EXPECT_EQ(words.Convert("כָּל־הָב כָּל"), "FālL-FābL FālL");

  // A text without any word boundary keeps no more than a piece in memory.
  MapRun run(rules, {{"ב", "b"}});
  std::string text;
  // The first piece has kLongestWord signs: F, then kLongestWord - 2 b, then bL. The ten signs
  // left form a second word: F, eight b, bL.
  for (size_t i = 0; i < engine::RuledWords::kLongestWord + 10; ++i) text += "ב";
  EXPECT_EQ(run.Convert(text), "F" + std::string(engine::RuledWords::kLongestWord - 2, 'b') + "bL" +
                                   "F" + std::string(8, 'b') + "bL");
}

TEST(RuledWords, ACombiningMarkJoinsTheCharacterBeforeAsTheTableWouldJoinIt) {
  engine::ContextRules none = Rules("");
  MapRun run(none, {{"בִּ", "bi"}, {"י", "\u0302"}, {"ת", "t"}});
  // The table's combining U+0302 for י joins the i already written after b.
  EXPECT_EQ(run.Convert("בִּית"), "b\u00EEt");  // î as one character
}

// A word met again is written as it was remembered: each case holds words
// whose readings differ in one run, each more than once.
TEST(RuledWords, AWordMetAgainReadsAsItsOwnSignsAndWhatStandsBeforeItSay) {
  // In the first case כָּל reads kāl alone or at a line's end but kol before a maqaf, and each
  // form keeps its own reading when met again.
  const struct {
    const char* what;
    std::string rules;
    std::map<std::string, std::string> table;
    std::string text, expected;
  } cases[] = {
      {"before a maqaf or at a line's end",
       "when כ and qamets and before maqaf then vowel \"o\"",
       {{"כָּ", "kā"}, {"ל", "l"}, {"ל־", "l-"}, {"הָ", "hā"}, {"ב", "b"}},
       "כָּל\nכָּל־הָב\nכָּל כָּל־הָב\n",
       "kāl\nkol-hāb\nkāl kol-hāb\n"},
      {"words that differ only in an accent",
       "when hireq and accent then vowel \"ī\"",
       {{"אִ֖", "ʾi"}, {"אִ", "ʾi"}, {"ם", "m"}},
       "אִ֖ם אִם אִ֖ם אִם",
       "ʾīm ʾim ʾīm ʾim"},
      {"a word that starts with a combining mark joins the word before it, each time",
       "",
       {{"ב־", "bi"}, {"מ־", "ma"}, {"י", "\u0302"}},
       "ב־י מ־י ב־י מ־י",
       "b\u00EE m\u00E2 b\u00EE m\u00E2"},
      {"... also after a sign that renders as nothing",
       "when א and first then silent",
       {{"ב־", "bi"}, {"מ־", "ma"}, {"א", "ʾ"}, {"י", "\u0302"}},
       "ב־אי מ־אי ב־אי מ־אי",
       "b\u00EE m\u00E2 b\u00EE m\u00E2"},
      {"a mark that joins inside the word",
       "",
       {{"בִּ", "bi"}, {"י", "\u0302"}, {"ת", "t"}},
       "בִּית בִּית",
       "b\u00EEt b\u00EEt"},
  };
  // A fresh run for each case, so words remembered in one case do not carry into the next.
  for (const auto& c : cases) {
    engine::ContextRules rules = Rules(c.rules);
    MapRun run(rules, c.table);
    EXPECT_EQ(run.Convert(c.text), c.expected) << c.what;
  }
}

// More distinct words than are remembered, twice over: each is read right
// the first time, after the table forgot it and when it was still held.
TEST(RuledWords, MoreWordsThanItRemembersAllReadRight) {
  // Word n: four letters that spell n in base 22, each rendered as a Latin
  // consonant `length` times; the rules mark the first and the last.
  const std::string letters[] = {"א", "ב", "ג", "ד", "ה", "ו", "ז", "ח", "ט", "י", "כ",
                                 "ל", "מ", "נ", "ס", "ע", "פ", "צ", "ק", "ר", "ש", "ת"};
  // One consonant per letter, so each base-22 digit has its own rendering.
  const std::string consonants = "bcdfghjklmnpqrstvwxyzB";
  engine::ContextRules rules = Rules("when first then vowel \"F\"\nwhen last then vowel \"L\"");
  for (const size_t length : {1, 60}) {  // the words' count or their bytes fill the table first
    SCOPED_TRACE(length);
    std::map<std::string, std::string> table;
    for (size_t i = 0; i < 22; ++i) table[letters[i]] = std::string(length, consonants[i]);
    std::string text, expected;
    for (size_t n = 0; n < engine::RememberedWords::kWords + 500; ++n) {
      // The digits run from lowest to highest. For n = 23 and length 1, the letters are ב, ב, א, א
      // and the expected word is cFcbbL.
      for (size_t digit = 0, rest = n; digit < 4; ++digit, rest /= 22) {
        text += letters[rest % 22];
        expected += table[letters[rest % 22]] + (digit == 0 ? "F" : digit == 3 ? "L" : "");
      }
      text += ' ';
      expected += ' ';
    }
    MapRun run(rules, table);
    // ASSERT_TRUE on the comparison keeps a failure from printing both very long strings.
    ASSERT_TRUE(run.Convert(text + text) == expected + expected);
  }
}

TEST(RuledWords, TheExplanationShowsSignsRulesAndResult) {
  engine::ContextRules rules = Rules(
      "# a long vowel\nwhen tsere and next י and next bare then vowel \"ê\" and next silent\n");
  // ל renders as nothing, so the explanation shows (nothing) and that word's result is empty.
  MapRun run(rules, {{"בֵּ", "bē"}, {"י", "\u0302"}, {"ת", "t"}, {"ל", ""}});
  run.Explain(rules.Rules());
  // The empty word from ל leaves the space as the output's last character.
  EXPECT_EQ(run.Convert("בֵּית ל"), "bêt ");
  EXPECT_EQ(run.explained_,
            "בֵּית\n"
            "  בֵּ\tbē\n"
            "  י\t\\u0302\n"
            "  ת\tt\n"
            "  rule at line 2: בֵּ bē \u2192 bê; י \\u0302 \u2192 (nothing)\n"
            "  = bêt\n"
            "ל\n"
            "  ל\t(nothing)\n"
            "  = \n");
}

struct Refusal {
  std::string text, expected;
};

TEST(RulesFile, ALineThatCannotBeReadIsRefusedWithFileLineAndReason) {
  const std::vector<Refusal> cases = {
      {"shewa then shewa silent", "r.rules:1: a rule starts with \"when\""},
      {"off shewa then silent", "r.rules:1: a rule starts with \"when\""},
      {"when shewa shewa silent", "r.rules:1: no \"then\" after the conditions"},
      {"when then silent", "r.rules:1: a condition is missing before \"and\" or \"then\""},
      {"when shewa and and first then silent",
       "r.rules:1: a condition is missing before \"and\" or \"then\""},
      {"when shewa then", "r.rules:1: an action is missing after \"then\" or \"and\""},
      {"when shewa then silent and", "r.rules:1: an action is missing after \"then\" or \"and\""},
      {"when shewa and after vowle then silent", "r.rules:1: unknown condition: \"after vowle\""},
      {"when not then silent", "r.rules:1: a condition is missing before \"and\" or \"then\""},
      {"when shewa then shewa loud", "r.rules:1: unknown action: \"shewa loud\""},
      {"when shewa then \"x\" render", "r.rules:1: unknown action: \"\"x\" render\""},
      {"when shewa then render", "r.rules:1: \"render\" needs its text in double quotes"},
      {"when shewa then shewa vocal", "r.rules:1: \"shewa vocal\" needs its text in double quotes"},
      {"when shewa then double \"x\"", "r.rules:1: no text in quotes belongs here: double \"x\""},
      {"when \"x\" then silent", "r.rules:1: no text in quotes belongs here: \"x\""},
      {"when shewa then render \"x", "r.rules:1: a quote is not closed"},
      {"when shewa then render \"\\q\"",
       "r.rules:1: a backslash starts \\uXXXX, \\\\ or \\\" only: \\q\""},
      {"when shewa then render \"\\u12\"",
       "r.rules:1: a backslash starts \\uXXXX, \\\\ or \\\" only: \\u12\""},
      {"when ending abc then word \"x\"", "r.rules:1: not Hebrew letters: \"abc\""},
      {"when בx then silent", "r.rules:1: not Hebrew letters: \"בx\""},
      {"when mark U+0041 then silent",
       "r.rules:1: not a Hebrew point or accent (U+0591 to U+05C7): U+0041"},
      {"when mark 5BC then silent",
       "r.rules:1: not a Hebrew point or accent (U+0591 to U+05C7): 5BC"},
      {"when next before maqaf then silent",
       "r.rules:1: \"before maqaf\" takes no \"previous\" or \"next\""},
      {"when previous after vowel then silent",
       "r.rules:1: \"after vowel\" takes no \"previous\" or \"next\""},
      {"when previous ending יהוה then silent",
       "r.rules:1: \"ending יהוה\" takes no \"previous\" or \"next\""},
  };
  // A line that parses counts as a failure, and a refusal must carry exactly one error.
  for (const Refusal& c : cases) {
    try {
      mapping::ParseRules(c.text, "r.rules");
      ADD_FAILURE() << "read: " << c.text;
    } catch (const mapping::RulesError& error) {
      EXPECT_EQ(std::string(error.what()), c.expected) << c.text;
      ASSERT_EQ(error.Errors().size(), 1u);
      EXPECT_EQ(error.Errors()[0].line, 1);
    }
  }
}

TEST(RulesFile, EveryBadLineOfAFileIsNamedAndTheFileAsAWholeRefused) {
  try {
    mapping::ParseRules(
        "# heading\n\nwhen shewa then shewa silent\nwhen shewa then lound\r\n# x\nwhen then x\n",
        "mine.rules");
    FAIL() << "a file with bad lines was read";
  } catch (const mapping::RulesError& error) {
    EXPECT_EQ(std::string(error.what()),
              "mine.rules:4: unknown action: \"lound\"\n"
              "mine.rules:6: a condition is missing before \"and\" or \"then\"");
  }
  try {
    mapping::LoadRules("/nonexistent/folder/x.rules");
    FAIL() << "a missing file was read";
  } catch (const mapping::RulesError& error) {
    ASSERT_EQ(error.Errors().size(), 1u);
    EXPECT_EQ(error.Errors()[0].problem, mapping::RuleProblem::CannotRead);
    EXPECT_EQ(error.Errors()[0].line, 0);
    EXPECT_TRUE(std::string(error.what()).starts_with("/nonexistent/folder/x.rules: cannot read"))
        << error.what();
  }
}

TEST(RulesFile, CommentsSwitchesAndHeadingsSurviveARewrite) {
  const std::string text =
      "# The test rules.\n"
      "\n"
      "# A shewa on the first letter\n"
      "# is read.\n"
      "when shewa   and first then shewa vocal \"\\u0259\"   # bənê\n"
      "off when shewa and last then shewa silent\n"
      "\n"
      "# Vowel letters\n"
      "\n"
      "when  tsere and next י then vowel \"a#b \\\"q\\\"\" and next silent\n"
      "# trailing words\n";
  const mapping::RulesText rules = mapping::ParseRules(text, "t.rules");
  ASSERT_EQ(rules.rules.size(), 3u);
  EXPECT_EQ(rules.rules[0].before, "# The test rules.\n\n");
  EXPECT_EQ(rules.rules[0].comment, "A shewa on the first letter is read. bənê");
  EXPECT_EQ(rules.rules[0].text, "when shewa   and first then shewa vocal \"\\u0259\"");
  EXPECT_EQ(rules.rules[0].line, 5);
  EXPECT_EQ(rules.rules[0].rule.actions[0].text, "ə");
  // "off" turns the rule off both in the file's record and in the engine rule.
  EXPECT_FALSE(rules.rules[1].on);
  EXPECT_FALSE(rules.rules[1].rule.on);
  EXPECT_EQ(rules.rules[1].text, "when shewa and last then shewa silent");
  EXPECT_EQ(rules.rules[1].comment, "");
  EXPECT_EQ(rules.rules[2].before, "\n# Vowel letters\n\n");
  // A # and escaped quotes inside quotes stay part of the text and start no comment.
  EXPECT_EQ(rules.rules[2].rule.actions[0].text, "a#b \"q\"");
  EXPECT_EQ(rules.end, "# trailing words\n");

  // Rewriting with Text and parsing again must give back each rule's parts and the trailing text,
  // and a second rewrite must equal the first.
  const mapping::RulesText again = mapping::ParseRules(rules.Text(), "t.rules");
  ASSERT_EQ(again.rules.size(), rules.rules.size());
  for (size_t i = 0; i < rules.rules.size(); ++i) {
    EXPECT_EQ(again.rules[i].before, rules.rules[i].before);
    EXPECT_EQ(again.rules[i].comment, rules.rules[i].comment);
    EXPECT_EQ(again.rules[i].text, rules.rules[i].text);
    EXPECT_EQ(again.rules[i].on, rules.rules[i].on);
  }
  EXPECT_EQ(again.end, rules.end);
  EXPECT_EQ(again.Text(), rules.Text());

  // One line as the rules window reads it, with its number for the message.
  EXPECT_EQ(mapping::ParseRule("when ב then double", "window", 7).rule.line, 7);
  EXPECT_THROW(mapping::ParseRule("when ב then doubel", "window", 7), mapping::RulesError);
}

}  // namespace
