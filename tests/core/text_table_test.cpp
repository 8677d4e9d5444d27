#include "common/text_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The table's values index this list of texts, as the table's users do.
class Texts {
  struct TextOf {
    const std::vector<std::string>* texts;
    std::string_view operator()(std::int32_t value) const { return (*texts)[size_t(value)]; }
  };

 public:
  // The value now held for `text`, added when new.
  std::int32_t Add(const std::string& text) {
    bool added = false;
    auto& slot = table_.Add(text, std::int32_t(texts_.size()), TextOf{&texts_}, added);
    if (added) texts_.push_back(text);
    return slot.value;
  }
  std::int32_t Find(const std::string& text) const {
    const auto* slot = table_.Find(text, TextOf{&texts_});
    return slot ? slot->value : -1;
  }
  TextTable<std::int32_t> table_;

 private:
  std::vector<std::string> texts_;
};

TEST(TextTable, FindsEveryTextItHoldsAndNothingElse) {
  Texts texts;
  EXPECT_EQ(texts.Find("a"), -1);  // an empty table
  const std::string long1 = std::string(16, 'x') + "one";
  const std::string long2 = std::string(16, 'x') + "two";  // same start and length
  const std::vector<std::string> held = {
      "", "a", "ab", "\xD7\x90\xD6\xB8", std::string(16, 'x'), long1, long2, std::string("\0b", 2)};
  for (size_t i = 0; i < held.size(); ++i) EXPECT_EQ(texts.Add(held[i]), std::int32_t(i));
  for (size_t i = 0; i < held.size(); ++i) EXPECT_EQ(texts.Find(held[i]), std::int32_t(i));
  for (const std::string& absent :
       {std::string("b"), std::string(16, 'x') + "six", std::string(17, 'x'), std::string("\0", 1)})
    EXPECT_EQ(texts.Find(absent), -1) << absent;
}

TEST(TextTable, AnAddedTextKeepsItsFirstValue) {
  Texts texts;
  EXPECT_EQ(texts.Add("a"), 0);
  EXPECT_EQ(texts.Add("a"), 0);
  EXPECT_EQ(texts.table_.Size(), 1u);
}

TEST(TextTable, GrowsPastAHundredThousandTexts) {
  Texts texts;
  texts.table_.Reserve(10);
  constexpr int kCount = 150000;
  for (int i = 0; i < kCount; ++i) {
    // Every other text is longer than 16 bytes and shares its start with the others.
    const std::string text = (i % 2 ? "a long shared prefix " : "") + std::to_string(i);
    ASSERT_EQ(texts.Add(text), i);
  }
  EXPECT_EQ(texts.table_.Size(), size_t(kCount));
  for (int i = 0; i < kCount; ++i)
    ASSERT_EQ(texts.Find((i % 2 ? "a long shared prefix " : "") + std::to_string(i)), i);
  EXPECT_EQ(texts.Find("a long shared prefix 150000"), -1);
}

}  // namespace
