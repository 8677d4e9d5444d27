#include "common/integer_text.h"

#include <gtest/gtest.h>

namespace {

TEST(IntegerText, OnlyAWholeNumberThatFitsIsANumber) {
  const std::pair<std::string, std::optional<std::int64_t>> cases[] = {
      {"12", 12},
      {"-12", -12},
      {"+12", 12},
      {"0", 0},
      {" 12", std::nullopt},
      {"12 ", std::nullopt},
      {"12abc", std::nullopt},
      {"", std::nullopt},
      {"+", std::nullopt},
      {"+-1", std::nullopt},
      {"1e3", std::nullopt},
      {"5000000000", 5000000000},
      {"9223372036854775807", INT64_MAX},
      {"9223372036854775808", std::nullopt},
  };
  for (const auto& [text, number] : cases) EXPECT_EQ(ParseInteger(text), number) << text;
}

TEST(IntegerText, ThirtyTwoBitsOrNothing) {
  EXPECT_EQ(ParseInt32("2147483647"), 2147483647);
  EXPECT_EQ(ParseInt32("-2147483648"), INT32_MIN);
  EXPECT_EQ(ParseInt32("2147483648"), std::nullopt);
  EXPECT_EQ(ParseInt32("5000000000"), std::nullopt);  // never 705032704
}

}  // namespace
