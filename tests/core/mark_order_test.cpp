#include "engine/mark_order.h"

#include <gtest/gtest.h>

namespace {

const std::string bet = "\xD7\x91", shin = "\xD7\xA9", he = "\xD7\x94", alef = "\xD7\x90";
const std::string dagesh = "\xD6\xBC", qamats = "\xD6\xB8", shinDot = "\xD7\x81",
                  meteg = "\xD6\xBD", patah = "\xD6\xB7", segolAccent = "\xD6\x92",
                  shalshelet = "\xD6\x93";
const std::string betWithDagesh = "\xEF\xAC\xB1";  // U+FB31, a presentation form

TEST(MarkOrder, SignsAreEquivalentWhenOnlyTheOrderOfMarksOfDifferentClassesDiffers) {
  struct Case {
    const char* what;
    std::string a, b;
    bool equivalent;
  } cases[] = {
      {"dagesh and qamats in both orders", bet + dagesh + qamats, bet + qamats + dagesh, true},
      {"shin dot with a vowel", shin + shinDot + qamats, shin + qamats + shinDot, true},
      {"meteg before or after patah", he + meteg + patah, he + patah + meteg, true},
      {"meteg before or after dagesh", bet + meteg + dagesh, bet + dagesh + meteg, true},
      {"a presentation form and its letter with dagesh", betWithDagesh, bet + dagesh, true},
      {"two accents of one class: order matters", alef + segolAccent + shalshelet,
       alef + shalshelet + segolAccent, false},
      {"another mark", bet + dagesh, bet + qamats, false},
      {"a mark more", bet + dagesh, bet, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::CanonicalKey(c.a) == engine::CanonicalKey(c.b), c.equivalent) << c.what;
    engine::EquivalentSigns signs;
    signs.Add(c.a);
    const std::string* found = signs.Find(c.b);
    EXPECT_EQ(found != nullptr, c.equivalent) << c.what;
    if (found) {
      EXPECT_EQ(*found, c.a) << c.what;
    }
  }
}

TEST(MarkOrder, TheFirstSignAddedForAKeyIsTheOneFound) {
  engine::EquivalentSigns signs;
  signs.Add(bet + dagesh + qamats);
  signs.Add(bet + qamats + dagesh);
  ASSERT_NE(signs.Find(bet + qamats + dagesh), nullptr);
  EXPECT_EQ(*signs.Find(bet + qamats + dagesh), bet + dagesh + qamats);
  EXPECT_EQ(signs.Find(alef), nullptr);
}

}  // namespace
