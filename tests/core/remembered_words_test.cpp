// The bounded table of words met before: what it remembered is found with
// its own rendering and nothing else is, a word too long is not kept, and
// once it holds as many words or bytes as it may, it forgets them all and
// fills anew.
#include "engine/remembered_words.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using engine::RememberedWords;

// Distinct signs for word `n`: the same start, then the number.
std::string Word(size_t n) {
  return "\xD7\x91\xD6\xB0" + std::to_string(n);
}

TEST(RememberedWords, FindsEachWordItRememberedWithItsRenderingAndNothingElse) {
  RememberedWords words;
  EXPECT_EQ(words.Find("a"), std::nullopt);  // nothing remembered yet
  const std::string shared(16, 'x');
  const std::vector<std::pair<std::string, std::string>> held = {
      {"a", "1"},
      {"ab", ""},  // a word that renders as nothing is known all the same
      {"\xD7\x90\xD6\xB8", "\xCA\xBE\xC4\x81"},
      {"12345678", "eight"},
      {shared, "sixteen"},
      {shared + "one", "long one"},
      {shared + "two", "long two"},  // same start and length
      {std::string("\0b", 2), "nul"},
      {std::string(RememberedWords::kLongestText - 4, 'w'), "four"},  // just fits
  };
  for (const auto& [signs, rendering] : held) words.Remember(signs, rendering);
  EXPECT_EQ(words.Size(), held.size());
  for (const auto& [signs, rendering] : held) EXPECT_EQ(words.Find(signs), rendering) << signs;
  for (const std::string& absent : {std::string("b"), std::string("abc"), shared + "six",
                                    shared + "on", std::string(17, 'x'), std::string(1, '\0')})
    EXPECT_EQ(words.Find(absent), std::nullopt) << absent;

  const std::string tooLong(RememberedWords::kLongestText, 'w');
  words.Remember(tooLong, "x");
  EXPECT_EQ(words.Find(tooLong), std::nullopt);
  EXPECT_EQ(words.Size(), held.size());
}

TEST(RememberedWords, WhenFullItForgetsEveryWordAndFillsAnew) {
  struct Case {
    const char* what;
    std::string rendering;
    size_t fits;  // words that fit before the next one forgets them all
  };
  const std::string longRendering(200, 'r');
  const size_t perWord =
      4 + Word(10000).size() + longRendering.size();  // lengths, signs, rendering
  const Case cases[] = {
      {"as many words as it may hold", "short", RememberedWords::kWords},
      {"as many bytes as it may hold", longRendering, RememberedWords::kBytes / perWord},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RememberedWords words;
    // Numbers of the same length, so that every word takes as many bytes.
    for (size_t n = 10000; n < 10000 + c.fits; ++n) words.Remember(Word(n), c.rendering);
    ASSERT_EQ(words.Size(), c.fits);
    EXPECT_EQ(words.Find(Word(10000)), c.rendering);
    EXPECT_EQ(words.Find(Word(10000 + c.fits - 1)), c.rendering);

    const std::string next = Word(10000 + c.fits);
    words.Remember(next, c.rendering);
    EXPECT_EQ(words.Size(), 1u);
    EXPECT_EQ(words.Find(Word(10000)), std::nullopt);
    EXPECT_EQ(words.Find(next), c.rendering);
    for (size_t n = 10000; n < 10100; ++n) words.Remember(Word(n), "again" + std::to_string(n));
    EXPECT_EQ(words.Find(Word(10050)), "again10050");
    EXPECT_EQ(words.Find(next), c.rendering);
  }
}

}  // namespace
