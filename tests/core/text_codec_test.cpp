#include "common/text_codec.h"

#include <gtest/gtest.h>

namespace {

TEST(TextCodec, RoundTripsHebrewAndAstralText) {
  const std::string utf8 =
      "\xD7\x91\xD6\xBC\xD6\xB0 a \xF0\x9F\x98\x80";  // bet dagesh sheva, U+1F600
  const std::u16string utf16 = Utf8ToUtf16(utf8);
  EXPECT_EQ(utf16, (std::u16string{0x05D1, 0x05BC, 0x05B0, u' ', u'a', u' ', 0xD83D, 0xDE00}));
  EXPECT_EQ(Utf16ToUtf8(utf16), utf8);
}

TEST(TextCodec, MalformedInputBecomesReplacementCharacters) {
  EXPECT_EQ(Utf8ToUtf16("a\xFF"
                        "b"),
            (std::u16string{u'a', 0xFFFD, u'b'}));
  EXPECT_EQ(Utf16ToUtf8(std::u16string{0xD800, u'x'}), "\xEF\xBF\xBDx");
}

// The conversions size their result for the longest case; these fill it.
TEST(TextCodec, ResultsAsLongAsTheirInputAllowsAndEmptyOnes) {
  const std::pair<std::u16string, std::string> cases[] = {
      {u"", ""},
      {u"\u20AC\u20AC\u20AC", "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"},  // three bytes a unit
      {u"\U0001F600\U0001F600", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80"},    // four bytes a pair
      {u"\uFFFD", "\xEF\xBF\xBD"},  // a stored replacement character is text like any other
  };
  for (const auto& [utf16, utf8] : cases) {
    EXPECT_EQ(Utf16ToUtf8(utf16), utf8);
    EXPECT_EQ(Utf8ToUtf16(utf8), utf16);
  }
  EXPECT_EQ(Utf16ToUtf8(std::u16string{u'a', 0xDBFF}), "a\xEF\xBF\xBD");  // a pair cut short
  EXPECT_EQ(Utf8ToUtf16("a\xD7"), (std::u16string{u'a', 0xFFFD}));
}

TEST(TextCodec, FirstInvalidUtf8NamesTheByteOffset) {
  const std::pair<std::string, std::optional<size_t>> cases[] = {
      {"plain", std::nullopt}, {"\xD7\x90\xD7\x91", std::nullopt}, {"ab\xC0\xAF", 2},  // overlong
      {"\xD7\x90\xD7", 2},                                                             // cut short
      {"x\xED\xA0\x80", 1},     // encoded surrogate
      {"\xF4\x90\x80\x80", 0},  // beyond U+10FFFF
  };
  for (const auto& [text, offset] : cases) EXPECT_EQ(FirstInvalidUtf8(text), offset);
}

// The first code point's length, 0 exactly where FirstInvalidUtf8 names offset 0.
TEST(TextCodec, WellFormedUtf8LengthJudgesTheFirstCodePointAlike) {
  const std::pair<std::string, size_t> cases[] = {
      {"", 0},
      {"a", 1},
      {"\xD7\x90x", 2},
      {"\xE2\x82\xAC", 3},
      {"\xF0\x9F\x98\x80", 4},
      {"\x80", 0},
      {"\xC1\xBF", 0},
      {"\xD7", 0},
      {"\xD6 ", 0},
      {"\xE2\x82", 0},
      {"\xED\xA0\x80", 0},
      {"\xF4\x90\x80\x80", 0},
      {"\xE0\x80\xAF", 0},  // overlong
  };
  for (const auto& [text, length] : cases) {
    EXPECT_EQ(WellFormedUtf8Length(text), length) << text;
    if (!text.empty()) {
      EXPECT_EQ(length == 0, FirstInvalidUtf8(text) == std::optional<size_t>(0)) << text;
    }
  }
}

}  // namespace
