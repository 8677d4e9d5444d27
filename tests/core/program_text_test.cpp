#include "platform/program_text.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "platform/text_language.h"

namespace {

TEST(ProgramText, FormattedFillsEachPlaceholderOnceFromItsArgument) {
  struct Case {
    const char* pattern;
    std::initializer_list<std::string_view> args;
    const char* shown;
  };
  const Case cases[] = {
      {"unknown option %1", {"--x"}, "unknown option --x"},
      {"%2 before %1", {"one", "two"}, "two before one"},
      {"%1 and %1", {"a"}, "a and a"},
      {"an argument's own %1 stays: %1", {"%1%2"}, "an argument's own %1%2 stays: %1%2"},
      {"no argument for %2", {"a"}, "no argument for %2"},
      {"left out", {"a", "b"}, "left out"},
      {"rendering \"%\", 100%", {"a"}, "rendering \"%\", 100%"},
      {"%0 %n %10", {"a"}, "%0 %n a0"},
      {"ends in %", {}, "ends in %"},
  };
  for (const Case& c : cases) EXPECT_EQ(Formatted(c.pattern, c.args), c.shown) << c.pattern;
}

// A translator from a table, as the Qt one answers.
class TableTranslator final : public TextTranslator {
 public:
  explicit TableTranslator(std::map<std::pair<std::string, std::string>, std::string> texts)
      : texts_(std::move(texts)) {}
  const std::string* Find(const char* context, std::string_view source, const char*,
                          int) const override {
    const auto found = texts_.find({context, std::string(source)});
    return found == texts_.end() ? nullptr : &found->second;
  }

 private:
  std::map<std::pair<std::string, std::string>, std::string> texts_;
};

TEST(ProgramText, WithoutATranslationEveryTextIsTheProgramsOwn) {
  const std::string constant = " : Deze waarde is toegevoegd";
  EXPECT_EQ(Translated("mapping", "no change"), "no change");
  EXPECT_EQ(&TranslatedText("mapping", constant), &constant);  // the constant itself, no copy
  EXPECT_EQ(Translated("TfrmItems", "Undone: %1 (%n rows)", nullptr, 1), "Undone: %1 (1 rows)");
}

TEST(ProgramText, AnInstalledTranslationIsShownWhileItIsInstalled) {
  const std::string added = " : Deze waarde is toegevoegd";
  const TableTranslator english({{{"mapping", added}, " : added"},
                                 {{"TfrmItems", "Undone: %1 (%n rows)"}, "Undone: %1 (%n row)"}});
  const TableTranslator other({{{"mapping", added}, " : hinzugefügt"}});
  {
    const ScopedTranslation installed(english);
    EXPECT_EQ(TranslatedText("mapping", added), " : added");
    EXPECT_EQ(TranslatedText("startup", added), added) << "a text is looked up in its context";
    EXPECT_EQ(Translated("mapping", "no change"), "no change") << "one it lacks stays";
    EXPECT_EQ(Translated("TfrmItems", "Undone: %1 (%n rows)", nullptr, 1), "Undone: %1 (1 row)");
    {
      const ScopedTranslation inner(other);
      EXPECT_EQ(TranslatedText("mapping", added), " : hinzugefügt");
    }
    EXPECT_EQ(TranslatedText("mapping", added), " : added");
  }
  EXPECT_EQ(TranslatedText("mapping", added), added);
}

TEST(ProgramText, TheLocaleAsksForEnglishByItsMessagesVariables) {
  using Env = std::map<std::string, std::string, std::less<>>;
  const std::pair<Env, TextLanguage> cases[] = {
      {{}, TextLanguage::ProgramTexts},
      {{{"LANG", "en_US.UTF-8"}}, TextLanguage::English},
      {{{"LANG", "en"}}, TextLanguage::English},
      {{{"LANG", "nl_NL.UTF-8"}}, TextLanguage::ProgramTexts},
      {{{"LANG", "C.UTF-8"}}, TextLanguage::ProgramTexts},
      {{{"LANG", "nl_NL.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}}, TextLanguage::English},
      {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "C"}}, TextLanguage::ProgramTexts},
      {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", "C"}}, TextLanguage::ProgramTexts},
      {{{"LANG", "C"}, {"LC_ALL", "en_IE.UTF-8"}}, TextLanguage::English},
      {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", ""}}, TextLanguage::English},  // empty: not set
  };
  for (const auto& [given, language] : cases) {
    const Env& env = given;  // a binding of its own: a lambda captures a variable
    const auto lookup = [&env](std::string_view name) -> std::optional<std::string> {
      const auto found = env.find(name);
      if (found == env.end()) return std::nullopt;
      return found->second;
    };
    std::string shown;
    for (const auto& [name, value] : env) shown += name + "=" + value + " ";
    EXPECT_EQ(LocaleLanguage(lookup), language) << shown;
  }
}

}  // namespace
