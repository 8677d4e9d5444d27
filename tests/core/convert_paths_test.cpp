// lorvanta-convert's own path (one sign map, UTF-8 read in blocks) against
// the window's convert run (the walk over the whole text with one dataset
// search per sign), on the same text and table file.
#include <gtest/gtest.h>

#include "common/text_codec.h"
#include "data/stored_rules.h"
#include "mapping/sign_search.h"
#include "platform/app_error.h"
#include "support/database_fixture.h"
#include "support/process.h"

namespace {

// Signs as UTF-8 byte strings, concatenated into both the stored rows and the texts, so the window
// and the converter see the very same bytes.
const std::string alef = "\xD7\x90", bet = "\xD7\x91", gimel = "\xD7\x92", dalet = "\xD7\x93",
                  he = "\xD7\x94", dagesh = "\xD6\xBC", shva = "\xD6\xB0",
                  smile = "\xF0\x9F\x98\x80";

// Each case runs one text through two paths over one database. Window calls SearchSigns on the
// fixture's module in process. Converter runs the lorvanta-convert executable with --db on that
// database file.
class ConvertPaths : public DataModuleTest {
 protected:
  std::string Window(const std::string& text) { return SearchSigns(Module(), text); }
  // Every call overwrites the same input.txt. A nonzero exit is reported but does not stop the
  // test, so the output is still returned and compared.
  std::string Converter(const std::string& text) {
    WriteFile(dir_ / "input.txt", text);
    const ProcessResult result =
        RunProgram("lorvanta-convert", {"--db", DbPath(), dir_ / "input.txt"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return result.out;
  }
  // Only the sign is quoted here. Rendering and title go into the SQL exactly as given, so callers
  // pass quoted text, NULL or a bare number. The pkey is made unique as 'k' plus the id.
  void Insert(int id, const std::string& sign, const std::string& rendering,
              const std::string& title) {
    Probe().Exec(
        "insert into Items (_id, pkey, itm_HebrSign, itm_PhoneticSign, itm_Title) values (" +
        std::to_string(id) + ", 'k" + std::to_string(id) + "', '" + sign + "', " + rendering +
        ", " + title + ")");
  }
};

TEST_F(ConvertPaths, GenesisComesOutByteForByteAsTheWindowGivesIt) {
  const ProcessResult collected =
      RunProgram("lorvanta-convert", {"--db", DbPath(), "--collect", kGenesis});
  ASSERT_EQ(collected.exitCode, 0) << collected.err;
  // Gives every collected row its own rendering, so a wrong match shows. For example, _id 770
  // divides by 70 and gets NULL, _id 1100 divides only by 110 and gets '', and _id 30 gets 'r30'.
  Probe().Exec(
      "update Items set itm_PhoneticSign = case when _id % 70 = 0 then NULL "
      "when _id % 110 = 0 then '' else 'r' || _id end");
  const std::string genesis = ReadFile(kGenesis);
  const std::string converted = Converter(genesis);
  // Guards against both paths agreeing on an output that is empty or nearly so.
  EXPECT_GT(converted.size(), genesis.size() / 2);
  // Compared with == rather than EXPECT_EQ, so a failure prints the message and not both whole
  // texts.
  EXPECT_TRUE(converted == Window(genesis)) << "the window differs from the converter on Genesis";
}

TEST_F(ConvertPaths, EdgeCasesComeOutAlikeInTheWindowAndTheConverter) {
  Insert(10, alef, "'a'", "NULL");
  Insert(20, bet, "'b'", "NULL");
  Insert(30, bet + dagesh, "'second'", "'z'");  // the same sign twice: the title orders them
  Insert(40, bet + dagesh, "'first'", "'a'");
  Insert(50, gimel, "NULL", "NULL");
  Insert(60, dalet, "''", "NULL");
  Insert(70, he + smile, "'smile'", "NULL");
  Insert(80, shva, "'shva'", "NULL");
  Insert(90, alef + dagesh, "'A'", "NULL");
  Insert(100, gimel + dagesh, "'titled'", "'a'");  // no title comes first
  Insert(110, gimel + dagesh, "'untitled'", "NULL");
  Insert(120, dalet + dagesh, "'nine'", "9");  // titles are ordered as text: "10" before "9"
  Insert(130, dalet + dagesh, "'ten'", "10");
  // Unknown signs come out as "#", and NULL or empty renderings as nothing. Skip characters such
  // as digits, spaces, commas and line breaks pass through unchanged.
  struct Case {
    const char* what;
    std::string text, expected;
  } cases[] = {
      {"a sign goes on after a line break", alef + "\n" + dagesh + bet, "A\nb"},
      {"attached characters before the first letter", dagesh + shva + " " + alef, " a"},
      {"attached characters and no letter", shva + " x", "shva x"},
      {"a surrogate pair, CR LF", he + smile + "\r\n" + bet, "smile\r\nb"},
      {"NULL and empty renderings", gimel + " " + dalet + "," + alef, " ,a"},
      {"the first of two rows wins", bet + dagesh, "first"},
      {"a row without title comes first", gimel + dagesh, "untitled"},
      {"titles compare as text", dalet + dagesh, "ten"},
      {"skip characters in front", "1. " + alef + bet + ", " + he + "!", "1. ab, #!"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Window(c.text), c.expected) << c.what;
    EXPECT_EQ(Converter(c.text), c.expected) << c.what;
  }
}

TEST_F(ConvertPaths, TheWindowsRunLeavesTheLastSignFoundCurrent) {
  Insert(10, alef, "'a'", "NULL");
  Insert(20, bet, "NULL", "NULL");
  // bet's NULL rendering gives nothing, and gimel, with no row, gives "#". The trailing alef is
  // the last sign found.
  EXPECT_EQ(Window(alef + bet + gimel + " " + alef), "a# a");
  EXPECT_EQ(Module().SQLQryItems.FieldByName("itm_HebrSign").AsString(), alef);
  // Through context rules too, also where a word's rendering was remembered.
  StoreRules(Module(), {"test", "when last then vowel \"L\"\n"});
  EXPECT_EQ(Window(bet + alef + " " + alef + bet + " " + bet + alef), "L aL L");
  EXPECT_EQ(Module().SQLQryItems.FieldByName("itm_HebrSign").AsString(), alef);
  EXPECT_EQ(Window(bet + alef + " " + alef + bet), "L aL");
  EXPECT_EQ(Module().SQLQryItems.FieldByName("itm_HebrSign").AsString(), bet);
}

TEST_F(ConvertPaths, AClosedItemsQueryEndsTheWindowsRunAtTheFirstSign) {
  TDatModMain module(DbPath(), context_);  // tables not opened
  // A text of skip characters never consults the items query, so it comes through even with the
  // tables closed.
  EXPECT_THROW(SearchSigns(module, alef), AppError);
  EXPECT_EQ(SearchSigns(module, "only skip 123"), "only skip 123");
}

// The converter reads 256 KiB blocks: the same text behind paddings of 0 to
// 5 bytes puts every kind of place at a block's end.
TEST_F(ConvertPaths, SignsAcrossBlockBoundariesComeOutAsInOneRun) {
  // 600000 bytes is more than two blocks of 262144 bytes, so every padding puts two block ends
  // inside the text. Each padding shifts them to a different place of the pattern.
  Insert(10, alef + dagesh, "'A'", "NULL");
  Insert(20, bet, "'b'", "NULL");
  Insert(30, he + smile, "'smile'", "NULL");
  std::string pattern = alef + "\n" + dagesh + " " + he + smile + "\r\n" + bet + shva + ";";
  std::string body;
  while (body.size() < 600000) body += pattern;
  for (size_t padding = 0; padding <= 5; ++padding) {
    const std::string text = std::string(padding, 'x') + body;
    EXPECT_TRUE(Converter(text) == Window(text)) << "padding " << padding;
  }
}

}  // namespace
