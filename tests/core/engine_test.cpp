#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "engine/sign_walk.h"
#include "engine/transliteration.h"

namespace {

// A walk that renders from a map and records every sign it hands over.
struct Recording {
  static constexpr bool kKeepsSkips = true;
  std::map<std::u16string, std::u16string> renderings;
  std::vector<std::u16string> signs;
  std::u16string result;
  void Sign(std::u16string_view sign) {
    signs.emplace_back(sign);
    auto it = renderings.find(std::u16string(sign));
    result += it == renderings.end() ? u"#" : it->second;
  }
  void Skip(std::u16string_view skips) { result += skips; }
  std::u16string Walk(std::u16string_view text) {
    engine::SignWalk<engine::Utf16Units, Recording> walk(*this);
    walk.Feed(text);
    walk.Finish();
    return result;
  }
};

const std::u16string alef = u"\u05D0", bet = u"\u05D1", gimel = u"\u05D2", dagesh = u"\u05BC";

TEST(Engine, ClassifiesEveryCodeUnitByTable) {
  using engine::CharClass;
  using engine::Classify;
  for (char16_t c = 0x05D0; c <= 0x05EA; ++c) EXPECT_EQ(Classify(c), CharClass::HebrewLetter);
  for (char16_t c : engine::cns_skiptekens) EXPECT_EQ(Classify(c), CharClass::Skip);
  for (char16_t c : std::u16string_view(u"aZ09\n\r")) EXPECT_EQ(Classify(c), CharClass::Skip);
  for (char16_t c : {0x05CF, 0x05EB, 0x05BC, 0x05C3, 0x05F3, 0xFB2A, 0x0009, 0x0024, 0x0027, 0x003A,
                     0x003B, 0x003C, 0x003E, 0x0060, 0x00E9, 0xD83D, 0x00A0})
    EXPECT_EQ(Classify(char16_t(c)), CharClass::Attached) << std::hex << int(c);
}

TEST(Engine, ConvertCases) {
  struct Case {
    const char* what;
    std::u16string input, expected;
    size_t searches;
  } cases[] = {
      {"letters, comma, space, unknown", alef + bet + u", " + gimel, u"ab, #", 3},
      {"skip characters lead", u"1. " + alef, u"1. a", 1},
      {"attached after a space", alef + u" " + dagesh + bet, u"# b", 2},
      {"leading attached dropped", dagesh + alef, u"a", 1},
      {"Latin, digits, spaces", u"Genesis 1 2", u"Genesis 1 2", 0},
      {"line breaks kept", alef + u"\r\n" + bet, u"a\r\nb", 2},
      {"empty", u"", u"", 0},
      {"skip characters only", u"Hello, world!\n(42)", u"Hello, world!\n(42)", 0},
      {"attached only form one sign", u"\u05B0x\u05B8 y", u"#x y", 1},
      {"tab joins the sign", alef + u"\t", u"#", 1},
      {"colon and semicolon join", alef + u":" + bet + u";", u"##", 2},
      {"presentation forms are no letters", u"\uFB2A\uFB2B", u"#", 1},
      {"astral character joins as two units", alef + u"\U0001F600", u"#", 1},
      {"number sign copied through", alef + u"#" + bet, u"a#b", 2},
  };
  for (const Case& c : cases) {
    Recording walk;
    walk.renderings = {{alef, u"a"}, {bet, u"b"}};
    EXPECT_EQ(walk.Walk(c.input), c.expected) << c.what;
    EXPECT_EQ(walk.signs.size(), c.searches) << c.what;
  }
}

TEST(Engine, ConvertLooksUpWholeSignsInTextOrder) {
  Recording walk;
  const std::u16string text =
      u"(" + alef + dagesh + u" " + u"\u05B8" + bet + u"\U0001F600" + u"\u05B0";
  walk.Walk(text);
  EXPECT_EQ(walk.signs, (std::vector<std::u16string>{alef + dagesh + u"\u05B8",
                                                     bet + u"\U0001F600" + u"\u05B0"}));
}

TEST(Engine, EmptyRenderingMakesTheSignDisappear) {
  Recording walk;
  walk.renderings = {{alef, u""}, {bet, u"b"}};
  EXPECT_EQ(walk.Walk(alef + bet + u" " + alef), u"b ");
}

// A collect keeps no skip characters: a walk without them hands over the same signs.
struct Collecting {
  static constexpr bool kKeepsSkips = false;
  std::vector<std::u16string> signs;
  void Sign(std::u16string_view sign) { signs.emplace_back(sign); }
};

TEST(Engine, CollectHandsOverEverySignAndKeepsNoSkipCharacters) {
  struct Case {
    const char* what;
    std::u16string input;
    std::vector<std::u16string> collected;
  } cases[] = {
      {"empty", u"", {}},
      {"skip characters only", u"abc 123\n", {}},
      {"the same sign three times", alef + u" " + alef + u"," + alef, {alef, alef, alef}},
      {"attached before the first letter dropped",
       dagesh + alef + bet + dagesh,
       {alef, bet + dagesh}},
      {"attached only: no sign", u"\u05B0\u05B8 x\u05B0", {}},
      {"attached after skip joins", alef + u" " + dagesh, {alef + dagesh}},
  };
  for (const Case& c : cases) {
    Collecting sink;
    engine::SignWalk<engine::Utf16Units, Collecting> walk(sink);
    walk.Feed(c.input);
    walk.Finish();
    EXPECT_EQ(sink.signs, c.collected) << c.what;
  }
}

}  // namespace
