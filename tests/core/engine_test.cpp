#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "app/items_sign_table.h"
#include "common/text_codec.h"
#include "engine/transliteration.h"
#include "support/database_fixture.h"

namespace {

using engine::bewerk;
using engine::doOmzetten;

// A table that renders from a map and records every call the engine makes.
struct RecordingTable : engine::SignTable {
  std::map<std::u16string, std::u16string> renderings;
  std::vector<std::u16string> searched;
  std::vector<std::u16string> collected;
  std::u16string getphonetic(const std::u16string& sign) override {
    searched.push_back(sign);
    auto it = renderings.find(sign);
    return it == renderings.end() ? u"#" : it->second;
  }
  void InsertInTable(const std::u16string& sign) override { collected.push_back(sign); }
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
    RecordingTable table;
    table.renderings = {{alef, u"a"}, {bet, u"b"}};
    EXPECT_EQ(doOmzetten(c.input, bewerk::search, table), c.expected) << c.what;
    EXPECT_EQ(table.searched.size(), c.searches) << c.what;
    EXPECT_TRUE(table.collected.empty()) << c.what;
  }
}

TEST(Engine, ConvertLooksUpWholeSignsInTextOrder) {
  RecordingTable table;
  const std::u16string text =
      u"(" + alef + dagesh + u" " + u"\u05B8" + bet + u"\U0001F600" + u"\u05B0";
  doOmzetten(text, bewerk::search, table);
  EXPECT_EQ(table.searched, (std::vector<std::u16string>{alef + dagesh + u"\u05B8",
                                                         bet + u"\U0001F600" + u"\u05B0"}));
}

TEST(Engine, EmptyRenderingMakesTheSignDisappear) {
  RecordingTable table;
  table.renderings = {{alef, u""}, {bet, u"b"}};
  EXPECT_EQ(doOmzetten(alef + bet + u" " + alef, bewerk::search, table), u"b ");
}

TEST(Engine, CollectHandsEverySignToTheTableAndReturnsNothing) {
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
      {"attached only", u"\u05B0\u05B8", {u"\u05B0\u05B8"}},
      {"attached after skip joins", alef + u" " + dagesh, {alef + dagesh}},
  };
  for (const Case& c : cases) {
    RecordingTable table;
    EXPECT_EQ(doOmzetten(c.input, bewerk::input, table), u"") << c.what;
    EXPECT_EQ(table.collected, c.collected) << c.what;
    EXPECT_TRUE(table.searched.empty()) << c.what;
  }
}

// The engine on the real Items query of a data module.
class ItemsTable : public DataModuleTest {
 protected:
  std::vector<std::string> messages_;
  std::u16string Run(const std::u16string& text, bewerk operation) {
    TItemsSignTable table(Module(), [this](const std::string& m) { messages_.push_back(m); });
    return doOmzetten(text, operation, table);
  }
};

TEST_F(ItemsTable, CollectAddsASignOnceAndReportsEachOccurrence) {
  Run(alef + u" " + alef + u" " + alef, bewerk::input);
  const std::string a = Utf16ToUtf8(alef);
  EXPECT_EQ(messages_, (std::vector<std::string>{a + " : Deze waarde is toegevoegd",
                                                 a + " : Deze waarde bestaat al",
                                                 a + " : Deze waarde bestaat al"}));
  EXPECT_EQ(Probe().Rows("select _id, itm_HebrSign, itm_PhoneticSign, itm_Fk_Subj from Items"),
            (std::vector<std::vector<std::string>>{{"10", a, "%", "0"}}));
}

TEST_F(ItemsTable, ConvertRendersRowsNullsAndMisses) {
  Probe().Exec(
      "insert into Items (_id, pkey, itm_HebrSign, itm_PhoneticSign) values "
      "(10, 'k1', '\xD7\x90', 'a'), (20, 'k2', '\xD7\x91', NULL)");
  EXPECT_EQ(Run(alef + bet + gimel + u" " + alef, bewerk::search), u"a# a");
  EXPECT_EQ(Module().SQLQryItems.FieldByName("itm_HebrSign").AsUtf16(),
            alef);  // the last sign found
  Run(gimel, bewerk::input);
  EXPECT_EQ(Run(gimel, bewerk::search), u"%");
}

TEST_F(ItemsTable, ClosedItemsQueryEndsTheRunAtTheFirstSearch) {
  TDatModMain module;  // tables not opened
  TItemsSignTable table(module, [](const std::string&) {});
  EXPECT_THROW(doOmzetten(alef, bewerk::search, table), AppError);
  EXPECT_EQ(doOmzetten(u"only skip 123", bewerk::search, table), u"only skip 123");
}

}  // namespace
