// lorvanta-convert's table commands as a user runs them: --report,
// --check-table, --equivalent, --export-table and --import-table, on real
// database files.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "common/escaped_text.h"
#include "common/text_codec.h"
#include "support/database_fixture.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace {

const std::string alef = "\xD7\x90", bet = "\xD7\x91", gimel = "\xD7\x92", dalet = "\xD7\x93",
                  shin = "\xD7\xA9";
const std::string dagesh = "\xD6\xBC", qamats = "\xD6\xB8", shinDot = "\xD7\x81",
                  segolAccent = "\xD6\x92", shalshelet = "\xD6\x93";
const std::string betWithDagesh = "\xEF\xAC\xB1";  // U+FB31

class TableCommands : public ::testing::Test {
 protected:
  TableCommands() {
    EXPECT_TRUE(platform::RealFiles().CopyFileOverwrite(TemplateDatabase(), Db()));
  }
  std::string Db() const { return dir_ / "db.db"; }
  ProcessResult Run(std::vector<std::string> arguments, const std::string& input = "") {
    arguments.insert(arguments.begin(), {"--db", Db()});
    return RunProgram("lorvanta-convert", arguments, input);
  }
  // Rows of (sign, rendering) with keys as the program gives them.
  void Rows(const std::vector<std::pair<std::string, std::string>>& rows) {
    int id = 0;
    for (const auto& [sign, rendering] : rows) {
      id += 10;
      SqlProbe(Db()).Exec("insert into Items (_id, pkey, itm_HebrSign, itm_PhoneticSign) values (" +
                          std::to_string(id) + ", 'k" + std::to_string(id) + "', '" + sign + "', " +
                          rendering + ")");
    }
    SqlProbe(Db()).Exec("insert into SleutelWaarden (LtsteWrde, NmTabel) values (" +
                        std::to_string(id) + ", 'SQLQryItems')");
  }
  std::string Path(const std::string& name, const std::string& text) {
    WriteFile(dir_ / name, text);
    return dir_ / name;
  }
  TempDir dir_;
};

std::string EscapedName(const std::string& name) {
  std::string escaped;
  AppendEscaped(escaped, name);
  return escaped;
}

TEST_F(TableCommands, ReportCountsPlacesAndCoverageAndChangesNothing) {
  Rows({{alef, "'a'"}, {bet, "'b'"}, {bet + dagesh + qamats, "'bq'"}, {dalet, "'d'"}});
  const std::string oneFile =
      Path("one.txt", alef + bet + " " + alef + "\n" + bet + qamats + dagesh + " " + gimel + "\n");
  const std::string twoFile = Path("two.txt", dagesh + alef + " " + alef + "\t");
  const std::string before = ReadFile(Db());
  // The report escapes the input's name as the export does (a backslash on Windows too).
  const std::string one = EscapedName(oneFile), two = EscapedName(twoFile);
  const std::string signs = "sign\tcode points\tcount\tfirst\trendering\tstatus\n" + alef +
                            "\tU+05D0\t3\t" + one + ":1:1\ta\t\n" + bet + "\tU+05D1\t1\t" + one +
                            ":1:2\tb\t\n";
  const std::string unused = "unused sign\tcode points\tcount\tfirst\trendering\tstatus\n";

  const ProcessResult exact = Run({"--report", oneFile, twoFile});
  EXPECT_EQ(exact.exitCode, 0) << exact.err;
  EXPECT_EQ(exact.out, signs + bet + qamats + dagesh + "\tU+05D1 U+05B8 U+05BC\t1\t" + one +
                           ":2:1\t\tequivalent: " + bet + dagesh + qamats + "\n" + gimel +
                           "\tU+05D2\t1\t" + one + ":2:2\t\tmissing\n" + alef +
                           "\\t\tU+05D0 U+0009\t1\t" + two + ":1:2\t\tmissing\n" + unused + bet +
                           dagesh + qamats + "\tU+05D1 U+05BC U+05B8\t0\t\tbq\tunused\n" + dalet +
                           "\tU+05D3\t0\t\td\tunused\n" +
                           "total\t7 signs\t5 distinct\t57.14% of signs covered\t40.00% of "
                           "distinct signs covered\t\n");

  const ProcessResult equivalent = Run({"--report", "--equivalent", oneFile, twoFile});
  EXPECT_EQ(equivalent.out, signs + bet + qamats + dagesh + "\tU+05D1 U+05B8 U+05BC\t1\t" + one +
                                ":2:1\tbq\tequivalent: " + bet + dagesh + qamats + "\n" + gimel +
                                "\tU+05D2\t1\t" + one + ":2:2\t\tmissing\n" + alef +
                                "\\t\tU+05D0 U+0009\t1\t" + two + ":1:2\t\tmissing\n" + unused +
                                dalet + "\tU+05D3\t0\t\td\tunused\n" +
                                "total\t7 signs\t5 distinct\t71.43% of signs covered\t60.00% of "
                                "distinct signs covered\t\n");

  const ProcessResult fromStandardInput = Run({"--report"}, gimel);
  EXPECT_NE(fromStandardInput.out.find(gimel + "\tU+05D2\t1\tstandard input:1:1\t\tmissing\n"),
            std::string::npos);
  EXPECT_TRUE(ReadFile(Db()) == before) << "the report changed the database file";
}

// Every line of a report splits into the same six fields, whatever the
// input's name, the input's signs or the table's values hold.
TEST_F(TableCommands, ReportLinesAlwaysHaveTheHeadersSixEscapedFields) {
  SqlProbe(Db()).Exec(
      "insert into Items (_id, pkey, itm_HebrSign, itm_PhoneticSign) values "
      "(10, 'k1', '" +
      alef + "', 'a' || char(9) || 'b'), (20, 'k2', '" + bet + "', NULL), (30, 'k3', '" + gimel +
      "' || char(10), 'g')");
  const std::string header = "sign\tcode points\tcount\tfirst\trendering\tstatus\n";
  struct Case {
    std::vector<std::string> arguments;
    std::string input;
    std::string expected;
  };
  std::vector<Case> cases = {
      {{"--report"}, "", header},
      {{"--report"}, "Latin text, digits 123 and spaces only\n", header},
  };
#ifndef _WIN32  // a name Windows allows holds neither a tab nor a backslash
  const std::string tabbed = Path("tab\there\\.txt", alef + "\t" + bet);
  const std::string named = dir_.Path() + "/tab\\there\\\\.txt";
  cases.push_back({{"--report", tabbed},
                   "",
                   header + alef + "\\t\tU+05D0 U+0009\t1\t" + named + ":1:1\t\tmissing\n" + bet +
                       "\tU+05D1\t1\t" + named + ":1:2\t\\N\t\n"});
#endif
  for (const Case& c : cases) {
    const ProcessResult result = Run(c.arguments, c.input);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(result.out.starts_with(c.expected)) << result.out;
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);)
      EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 5) << line;
    EXPECT_NE(result.out.find(gimel + "\\n\tU+05D2 U+000A\t0\t\tg\tunused\n"), std::string::npos)
        << result.out;
  }
}

// The signs of Genesis cut by the rules written out here, not by the program.
struct SignCount {
  std::string sign;
  size_t count;
  std::string place;
};
std::vector<SignCount> CountSigns(const std::string& text, const std::string& name) {
  const std::u16string skips = u" /!?@#%&*()+-=_\".,^~[]{}|\\\n\r";
  std::vector<SignCount> signs;
  std::map<std::u16string, size_t> index;
  std::u16string sign;
  size_t line = 1, column = 0;
  std::string place;
  auto flush = [&] {
    if (sign.empty()) return;
    auto [it, isNew] = index.try_emplace(sign, signs.size());
    if (isNew) signs.push_back({Utf16ToUtf8(sign), 0, place});
    ++signs[it->second].count;
  };
  for (char16_t c : Utf8ToUtf16(text)) {
    const bool asciiLetterOrDigit =
        (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    if (c >= 0x05D0 && c <= 0x05EA) {
      flush();
      sign.assign(1, c);
      place = name + ":" + std::to_string(line) + ":" + std::to_string(++column);
    } else if (skips.find(c) != std::u16string::npos || asciiLetterOrDigit) {
      if (c == u'\n') ++line, column = 0;
    } else {
      sign += c;
    }
  }
  flush();
  return signs;
}

// The report's sign lines: sign (escaped) -> count, first place, rendering, status.
std::map<std::string, std::vector<std::string>> SignLines(const std::string& report) {
  std::map<std::string, std::vector<std::string>> lines;
  size_t start = report.find('\n') + 1;
  for (size_t end; (end = report.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = report.substr(start, end - start);
    if (line.starts_with("unused sign\t")) break;
    std::vector<std::string> fields;
    for (size_t from = 0, tab;; from = tab + 1) {
      tab = line.find('\t', from);
      fields.push_back(line.substr(from, tab - from));
      if (tab == std::string::npos) break;
    }
    lines[fields[0]] = {fields[2], fields[3], fields[4], fields[5]};
  }
  return lines;
}

TEST_F(TableCommands, ReportOnGenesisMatchesCountsMadeFromTheText) {
  const std::vector<SignCount> expected = CountSigns(ReadFile(kGenesis), kGenesis);
  size_t total = 0;
  for (const SignCount& sign : expected) total += sign.count;
  EXPECT_EQ(total, 78161u);
  EXPECT_EQ(expected.size(), 3020u);
  auto check = [&](const std::string& report, const std::string& rendering,
                   const std::string& status) {
    const auto lines = SignLines(report);
    EXPECT_EQ(lines.size(), expected.size());
    for (const SignCount& sign : expected) {
      std::string escaped;
      for (char c : sign.sign) escaped += c == '\t' ? std::string("\\t") : std::string(1, c);
      const auto line = lines.find(escaped);
      ASSERT_NE(line, lines.end()) << escaped;
      EXPECT_EQ(line->second, (std::vector<std::string>{std::to_string(sign.count), sign.place,
                                                        rendering, status}));
    }
  };

  const ProcessResult empty = Run({"--report", kGenesis});
  ASSERT_EQ(empty.exitCode, 0) << empty.err;
  check(empty.out, "", "missing");
  EXPECT_TRUE(
      empty.out.ends_with("unused sign\tcode points\tcount\tfirst\trendering\tstatus\ntotal\t78161 "
                          "signs\t3020 distinct\t0.00% of signs covered\t0.00% of distinct signs "
                          "covered\t\n"));

  ASSERT_EQ(Run({"--collect", kGenesis}).exitCode, 0);
  const ProcessResult filled = Run({"--report", kGenesis});
  check(filled.out, "%", "");
  EXPECT_TRUE(filled.out.ends_with(
      "unused sign\tcode points\tcount\tfirst\trendering\tstatus\ntotal\t78161 signs\t3020 "
      "distinct\t100.00% of signs covered\t100.00% of distinct signs covered\t\n"));
}

TEST_F(TableCommands, CheckTableListsEquivalentRowsAndPresentationForms) {
  Rows({{alef, "'a'"}});
  EXPECT_EQ(Run({"--check-table"}).exitCode, 0);
  EXPECT_EQ(Run({"--check-table"}).out, "");

  SqlProbe(Db()).Exec("delete from Items; delete from SleutelWaarden");
  Rows({{bet + dagesh + qamats, "'bq'"},
        {betWithDagesh, "'B'"},
        {alef + segolAccent + shalshelet, "'x'"},
        {bet + qamats + dagesh, "'qb'"},
        {alef + shalshelet + segolAccent, "'y'"},
        {shin + shinDot, "'sh'"},
        {bet + dagesh, "'b'"}});
  const ProcessResult checked = Run({"--check-table"});
  EXPECT_EQ(checked.exitCode, 1);
  // Groups come in table order, which is by the signs' bytes: qamats (D6 B8) before dagesh (D6 BC).
  EXPECT_EQ(checked.out, "equivalent:\t" + bet + qamats + dagesh + "\tU+05D1 U+05B8 U+05BC\t" +
                             bet + dagesh + qamats + "\tU+05D1 U+05BC U+05B8\n" +
                             "presentation form:\t" + bet + dagesh + "\tU+05D1 U+05BC\t" +
                             betWithDagesh + "\tU+FB31\n");
}

TEST_F(TableCommands, EquivalentLetsARowInAnotherMarkOrderServeExactRowsWin) {
  Rows({{bet + dagesh + qamats, "'bq'"}});
  const std::string text = bet + qamats + dagesh + " " + bet + dagesh + qamats;
  EXPECT_EQ(Run({}, text).out, "# bq");
  EXPECT_EQ(Run({"--equivalent"}, text).out, "bq bq");

  const ProcessResult collected = Run({"--collect", "--equivalent"}, text);
  EXPECT_EQ(collected.out, "Bezig met Invoeren....\n" + bet + qamats + dagesh +
                               " : Deze waarde bestaat al (" + bet + dagesh + qamats + ")\n" + bet +
                               dagesh + qamats + " : Deze waarde bestaat al\nInvoeren afgerond\n");
  EXPECT_EQ(SqlProbe(Db()).Value("select count(*) from Items"), "1");

  ASSERT_EQ(Run({"--collect"}, text).exitCode, 0);  // exact, as the program collects
  EXPECT_EQ(SqlProbe(Db()).Value("select count(*) from Items"), "2");
  SqlProbe(Db()).Exec("update Items set itm_PhoneticSign = 'exact' where itm_PhoneticSign = '%'");
  EXPECT_EQ(Run({"--equivalent"}, text).out, "exact bq");
}

const std::string kHeader = "sign\trendering\ttitle\tnotes\tfile path\tsubject key\n";

TEST_F(TableCommands, ExportImportRoundTripIsByteIdentical) {
  SqlProbe(Db()).Exec(
      "insert into Items (_id, pkey, itm_Fk_Subj, itm_HebrSign, itm_PhoneticSign, itm_Title, "
      "itm_Notes, itm_DocFile) values "
      "(10, 'k1', NULL, '" +
      alef +
      "', 'a' || char(9) || 'b', 'line' || char(10) || 'break', 'cr' || char(13) || 'back\\slash', "
      "NULL),"
      "(20, 'k2', 3, '" +
      bet +
      "', '', NULL, '', 'C:\\docs\\x.pdf'),"
      "(30, 'k3', 0, '" +
      gimel + char(9) + "', NULL, '\\N', NULL, '')");
  const ProcessResult exported = Run({"--export-table"});
  ASSERT_EQ(exported.exitCode, 0) << exported.err;
  EXPECT_EQ(exported.out, kHeader + alef + "\ta\\tb\tline\\nbreak\tcr\\rback\\\\slash\t\\N\t\\N\n" +
                              bet + "\t\t\\N\t\tC:\\\\docs\\\\x.pdf\t3\n" + gimel +
                              "\\t\t\\N\t\\\\N\t\\N\t\t0\n");

  TempDir other;
  ASSERT_TRUE(platform::RealFiles().CopyFileOverwrite(TemplateDatabase(), other / "db.db"));
  const std::string file = Path("table.tsv", exported.out);
  const ProcessResult imported =
      RunProgram("lorvanta-convert", {"--db", other / "db.db", "--import-table", file});
  EXPECT_EQ(imported.exitCode, 0) << imported.err;
  EXPECT_EQ(imported.out, alef + " : Deze waarde is toegevoegd\n" + bet +
                              " : Deze waarde is toegevoegd\n" + gimel +
                              "\\t : Deze waarde is toegevoegd\n");  // the tab escaped
  const ProcessResult again =
      RunProgram("lorvanta-convert", {"--db", other / "db.db", "--export-table"});
  EXPECT_TRUE(again.out == exported.out) << again.out;
  SqlProbe probe(other / "db.db");
  EXPECT_EQ(probe.Rows("select _id from Items order by _id"),
            (std::vector<std::vector<std::string>>{{"10"}, {"20"}, {"30"}}));
  EXPECT_EQ(probe.Value("select LtsteWrde from SleutelWaarden where NmTabel = 'SQLQryItems'"),
            "30");
  EXPECT_EQ(probe.Value("select count(distinct pkey) from Items where length(pkey) = 23"), "3");
}

TEST_F(TableCommands, ImportReportsEachLineSkipsMalformedOnesAndReplacesOnRequest) {
  Rows({{alef, "'a'"}, {bet, "'b'"}});
  const std::string file =
      Path("in.tsv", kHeader + alef + "\ta\t\\N\t\\N\t\\N\t\\N\n" +  // exists, same rendering
                         bet + "\tB\t\\N\t\\N\t\\N\t\\N\n" +         // exists, another rendering
                         gimel + "\tg\tt\tn\tf\t7\r\n" +             // new, CR LF line end
                         "\n" +                                      // an empty line is passed over
                         dalet + "\td\t\\N\t\\N\t\\N\n" +            // 5 fields
                         dalet + "\td\\x\t\\N\t\\N\t\\N\t\\N\n" +    // unknown escape
                         "\\N\td\t\\N\t\\N\t\\N\t\\N\n" +            // no sign
                         dalet + "\td\t\\N\t\\N\t\\N\tten\n" +       // subject key not a number
                         gimel + "\tG\t\\N\t\\N\t\\N\t\\N\n" +  // duplicate of a sign added above
                         "\xFF\tx\t\\N\t\\N\t\\N\t\\N\n" +      // not UTF-8
                         shin + "\t\t\t\t\t\\N");               // empty texts, no final line break
  const ProcessResult imported = Run({"--import-table", file});
  EXPECT_EQ(imported.exitCode, 1);
  EXPECT_EQ(imported.out,
            alef + " : Deze waarde bestaat al\n" + bet + " : Deze waarde bestaat al\n" + gimel +
                " : Deze waarde is toegevoegd\n" + gimel + " : Deze waarde bestaat al\n" + shin +
                " : Deze waarde is toegevoegd\n");
  const std::string at = "lorvanta-convert: " + file + ", line ";
  EXPECT_EQ(imported.err, at + "6: expected 6 tab-separated fields, found 5 (skipped)\n" + at +
                              "7: rendering: unknown escape \\x (skipped)\n" + at +
                              "8: the sign is empty (skipped)\n" + at +
                              "9: the subject key is not a 32-bit whole number (skipped)\n" + at +
                              "11: invalid UTF-8 at byte 1 (skipped)\n");
  SqlProbe probe(Db());
  EXPECT_EQ(
      probe.Rows(
          "select itm_HebrSign, itm_PhoneticSign, itm_Title, itm_Notes, itm_DocFile, itm_Fk_Subj "
          "from Items where _id > 20 order by _id"),
      (std::vector<std::vector<std::string>>{{gimel, "g", "t", "n", "f", "7"},
                                             {shin, "", "", "", "", "NULL"}}));

  const ProcessResult replaced = Run({"--import-table", file, "--replace"});
  EXPECT_EQ(replaced.exitCode, 1);
  EXPECT_EQ(replaced.out,
            alef + " : Deze waarde bestaat al\n" + bet + " : Deze waarde is vervangen\n" + gimel +
                " : Deze waarde bestaat al\n" + gimel + " : Deze waarde is vervangen\n" + shin +
                " : Deze waarde bestaat al\n");
  EXPECT_EQ(
      probe.Value("select group_concat(itm_PhoneticSign, ',') from Items where itm_HebrSign in ('" +
                  bet + "', '" + gimel + "')"),
      "B,G");
}

TEST_F(TableCommands, ReplaceGivesEachLineTheRowItWasExportedFromAndCheckNamesDuplicates) {
  SqlProbe(Db()).Exec(
      "insert into Items (_id, pkey, itm_HebrSign, itm_PhoneticSign, itm_Title) "
      "values (10, 'k1', '" +
      alef + "', 'r1', 'one'), (20, 'k2', '" + alef + "', 'r2', 'two'), (30, 'k3', '" + bet +
      "', 'b', NULL)");
  const ProcessResult exported = Run({"--export-table"});
  const std::string file = Path("table.tsv", exported.out);
  const ProcessResult same = Run({"--import-table", file, "--replace"});
  EXPECT_EQ(same.exitCode, 0) << same.err;
  EXPECT_EQ(same.out, alef + " : Deze waarde bestaat al\n" + alef + " : Deze waarde bestaat al\n" +
                          bet + " : Deze waarde bestaat al\n");
  EXPECT_EQ(Run({"--export-table"}).out, exported.out);

  std::string edited = exported.out;
  edited.replace(edited.find("\tr2\t"), 4, "\tR2\t");
  const ProcessResult replaced = Run({"--import-table", Path("edited.tsv", edited), "--replace"});
  EXPECT_EQ(replaced.out, alef + " : Deze waarde bestaat al\n" + alef +
                              " : Deze waarde is vervangen\n" + bet +
                              " : Deze waarde bestaat al\n");
  EXPECT_EQ(SqlProbe(Db()).Rows("select itm_Title, itm_PhoneticSign from Items order by _id"),
            (std::vector<std::vector<std::string>>{{"one", "r1"}, {"two", "R2"}, {"NULL", "b"}}));

  const ProcessResult checked = Run({"--check-table"});
  EXPECT_EQ(checked.exitCode, 1);
  EXPECT_EQ(checked.out, "duplicate:\t" + alef + "\tU+05D0\t2 rows\n");
}

TEST_F(TableCommands, ImportKeepsSignsNoTextMakesWithAWarningAndShowsThemEscaped) {
  const std::string file =
      Path("odd.tsv", "\xEF\xBB\xBF" + kHeader +                       // a mark, then the header
                          "abc\tx\t\\N\t\\N\t\\N\t\n" +                // no letter; empty subject
                          alef + bet + "\tx\t\\N\t\\N\t\\N\t0\n" +     // two letters
                          alef + " \tx\t\\N\t\\N\t\\N\t0\n" +          // a space
                          gimel + "\t\\N\t\\N\t\\N\t\\N\t0\n" +        // NULL rendering
                          dalet + "\\n\tx\t\\N\t\\N\t\\N\t0\n" +       // a line feed
                          dalet + "\x01\\\\\tx\t\\N\t\\N\t\\N\t0\n");  // a control, a backslash
  const ProcessResult imported = Run({"--import-table", file});
  EXPECT_EQ(imported.exitCode, 0) << imported.err;
  EXPECT_EQ(imported.out,
            "abc : Deze waarde is toegevoegd\n" + alef + bet + " : Deze waarde is toegevoegd\n" +
                alef + "  : Deze waarde is toegevoegd\n" + gimel +
                " : Deze waarde is toegevoegd\n" + dalet + "\\n : Deze waarde is toegevoegd\n" +
                dalet + "\\x01\\\\ : Deze waarde is toegevoegd\n");
  const std::string at = "lorvanta-convert: " + file + ", line ";
  const std::string noText = "), which ends a sign in a text: no text makes it (kept)\n";
  EXPECT_EQ(imported.err,
            at +
                "2: the sign does not start with a Hebrew letter: only a text without any Hebrew "
                "letter makes such a sign (kept)\n" +
                at +
                "3: the sign holds a second Hebrew letter, which starts a sign of its own: no "
                "text makes it (kept)\n" +
                at + "4: the sign holds \" \" (U+0020" + noText + at +
                "5: the rendering is \\N (NULL): the sign converts to nothing until it gets one "
                "(kept)\n" +
                at + "6: the sign holds \"\\n\" (U+000A" + noText + at +
                "7: the sign holds \"\\\\\" (U+005C" + noText);
  SqlProbe probe(Db());
  EXPECT_EQ(probe.Rows("select itm_HebrSign, itm_PhoneticSign, itm_Fk_Subj from Items "
                       "where itm_HebrSign in ('abc', '" +
                       gimel + "') order by _id"),
            (std::vector<std::vector<std::string>>{{"abc", "x", "NULL"}, {gimel, "NULL", "0"}}));
  EXPECT_EQ(probe.Value("select count(*) from Items"), "6");
  EXPECT_EQ(
      probe.Value("select count(*) from Items where itm_HebrSign = '" + dalet + "' || char(10)"),
      "1");
}

}  // namespace
