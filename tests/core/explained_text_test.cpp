// A short text converted through signs and rules with each word explained,
// and the word the windows explain for a cursor position.
#include "mapping/explained_text.h"

#include <gtest/gtest.h>

#include "mapping/rules_file.h"

namespace {

const std::string alef = "\xD7\x90", bet = "\xD7\x91", lamed = "\xD7\x9C", maqaf = "\xD6\xBE";

mapping::SignMap Table() {
  return mapping::SignMap({{alef, "'"}, {bet, "b"}, {lamed, "l"}, {lamed + maqaf, "l-"}});
}

engine::ContextRules Rules(const std::string& text) {
  return engine::ContextRules(mapping::ParseRules(text, "test").EngineRules());
}

TEST(ExplainedText, EachWordIsRuledAndExplainedAndSkipsAreCopiedThrough) {
  const mapping::SignMap table = Table();
  engine::ContextRules rules = Rules("when " + bet + " and first then render \"B\"\n");
  const struct {
    std::string text, converted;
    size_t words;
  } cases[] = {
      {bet + lamed + " " + alef + bet + ", " + bet, "Bl 'b, B", 3},
      {"", "", 0},
      {"12 ?", "12 ?", 0},
      {bet + "\xD7\x92" + alef, "B#'", 1},       // gimel is not in the table
      {lamed + maqaf + bet + lamed, "l-Bl", 2},  // a maqaf ends its word
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const mapping::ExplainedText explained = mapping::ConvertExplained(table, rules, c.text);
    EXPECT_EQ(explained.text, c.converted);
    EXPECT_EQ(explained.words.size(), c.words);
  }
  const mapping::ExplainedText one = mapping::ConvertExplained(table, rules, bet + lamed);
  ASSERT_EQ(one.words.size(), 1u);
  EXPECT_NE(one.words[0].find("rule at line 1"), std::string::npos) << one.words[0];
  EXPECT_NE(one.words[0].find("= Bl"), std::string::npos) << one.words[0];
}

TEST(ExplainedText, TheWordAroundACursorEndsAtSkipsAndAfterAMaqaf) {
  // כל־אב לא: UTF-16 positions 0 kaf, 1 lamed, 2 maqaf, 3 alef, 4 bet, 5 space, 6 lamed, 7 alef.
  const std::u16string text = u"\u05DB\u05DC\u05BE\u05D0\u05D1 \u05DC\u05D0";
  const struct {
    size_t at, begin, end;
  } cases[] = {
      {0, 0, 3}, {2, 0, 3}, {3, 3, 5}, {5, 3, 5}, {6, 6, 8}, {8, 6, 8}, {99, 6, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    EXPECT_EQ(mapping::WordAround(text, c.at), std::make_pair(c.begin, c.end));
  }
  EXPECT_EQ(mapping::WordAround(u"  ", 1), std::make_pair(size_t(1), size_t(1)));
  EXPECT_EQ(mapping::WordAround(u"", 0), std::make_pair(size_t(0), size_t(0)));
  // Right after a maqaf that a space follows: the word the maqaf ends.
  EXPECT_EQ(mapping::WordAround(u"\u05DB\u05BE ", 2), std::make_pair(size_t(0), size_t(2)));
}

}  // namespace
