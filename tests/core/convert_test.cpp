/*
 * Runs the lorvanta-convert executable as a child process on a fresh copy of the template
 * database, checking its exit status, standard output and standard error, and reading the database
 * back through SqlProbe. The cases cover collecting signs, converting files and standard input
 * through the Items table, one-line errors with exit status 1 or 2, byte-order marks, and finding
 * the database through the settings file. They also cover inputs large enough to cross read
 * blocks, to spill held skip characters and to measure peak memory. Each test builds its own
 * fixture, so rows written in one never reach another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/text_codec.h"
#include "engine/transliteration.h"
#include "support/database_fixture.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// dir_ is a member, so it exists before the constructor body copies the template into it. A failed
// copy is reported, but the test still runs.
class Converter : public ::testing::Test {
 protected:
  Converter() { EXPECT_TRUE(platform::RealFiles().CopyFileOverwrite(TemplateDatabase(), Db())); }
  std::string Db() const { return dir_ / "db.db"; }
  ProcessResult Run(const std::vector<std::string>& arguments, const std::string& input = "") {
    return RunProgram("lorvanta-convert", arguments, input);
  }
  // Counts line feeds only, so a last line without one is not counted. The tests use it to require
  // that an error is exactly one terminated line.
  static size_t Lines(const std::string& text) {
    return size_t(std::count(text.begin(), text.end(), '\n'));
  }
  TempDir dir_;
};

TEST_F(Converter, CollectingGenesisAddsEachDistinctSignOnce) {
  const ProcessResult first = Run({"--db", Db(), "--collect", kGenesis});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(first.err, "");
  EXPECT_TRUE(first.out.starts_with("Bezig met Invoeren....\n"));
  EXPECT_TRUE(first.out.ends_with("Invoeren afgerond\n"));
  // One line per sign met in the text, whether new or already known, plus the opening and closing
  // lines.
  EXPECT_EQ(Lines(first.out), 78161u + 2);
  SqlProbe db(Db());
  // The 3020 distinct signs took ids from 10 to 30200 in steps of ten, each with its own pkey.
  EXPECT_EQ(db.Rows("select count(*), min(_id), max(_id), count(distinct pkey), count(distinct "
                    "itm_HebrSign) from Items"),
            (std::vector<std::vector<std::string>>{{"3020", "10", "30200", "3020", "3020"}}));
  // Every collected row keeps the "%" placeholder rendering that a new item starts with.
  EXPECT_EQ(db.Value("select count(*) from Items where itm_PhoneticSign <> '%'"), "0");

  const ProcessResult again = Run({"--db", Db(), "--collect", kGenesis});
  ASSERT_EQ(again.exitCode, 0) << again.err;
  // The second run finds every sign already stored, so no line carries the marker of an added
  // value.
  EXPECT_EQ(again.out.find("toegevoegd"), std::string::npos);
  EXPECT_EQ(db.Value("select count(*) from Items"), "3020");

  const ProcessResult converted = Run({"--db", Db(), kGenesis});
  ASSERT_EQ(converted.exitCode, 0) << converted.err;
  std::u16string rest;
  size_t placeholders = 0;
  for (char16_t c : Utf8ToUtf16(converted.out)) {
    if (c == u'%')
      ++placeholders;
    else
      rest += c;
  }
  // The placeholder count equals the 78161 sign lines of the collection: one rendering per sign
  // met.
  EXPECT_EQ(placeholders, 78161u);  // every sign renders as "%"
  EXPECT_FALSE(engine::NeedsTable(rest)) << "only skip characters besides the placeholders";
}

TEST_F(Converter, ConvertsStandardInputThroughTheTable) {
  SqlProbe(Db()).Exec(
      "insert into Items (_id, pkey, itm_HebrSign, itm_PhoneticSign) values "
      "(10, 'k', '\xD7\x90', 'a'), (20, 'l', '\xD7\x91\xD6\xBC', 'b')");
  // The sign stored as row 'l' renders "b" and the next sign renders "a". The sign after the space
  // has no row and renders "#". CR LF and "1." are copied as they stand.
  const ProcessResult result = Run({"--db", Db()}, "\xD7\x91\xD6\xBC\xD7\x90 \xD7\x92\r\n1.");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "ba #\r\n1.");
}

TEST_F(Converter, ProblemsEndTheRunWithOneLine) {
  WriteFile(dir_ / "garbage.db", std::string(4096, 'x'));
  WriteFile(dir_ / "empty.db", "");
  // The file's third byte, at offset 2 after "a" and "b", starts a sequence that the file ends
  // inside.
  WriteFile(dir_ / "bad.txt", "ab\xD7");
  // exitCode is 1 when the run fails on its files or database, and 2 when it does not accept the
  // command line. The --check-table cases below are the exception.
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::string errorStart;
  } cases[] = {
      {{"--db", dir_ / "missing.db"}, 1, "lorvanta-convert: the database file does not exist: "},
      {{"--db", dir_ / "garbage.db"}, 1, "lorvanta-convert: cannot use the database "},
      {{"--db", dir_ / "empty.db"}, 1, "lorvanta-convert: cannot use the database "},
      {{"--db", Db(), dir_ / "bad.txt"},
       1,
       "lorvanta-convert: " + (dir_ / "bad.txt") + ": invalid UTF-8 at byte offset 2"},
      {{"--db", Db(), dir_ / "nothing.txt"},
       1,
       "lorvanta-convert: " + (dir_ / "nothing.txt") + ": cannot open: "},
      {{"--bogus"}, 2, "lorvanta-convert: unknown option --bogus"},
      {{"--db"}, 2, "lorvanta-convert: --db needs a file name"},
      {{"--collect", "--report"}, 2, "lorvanta-convert: --collect and --report do not go together"},
      {{"--export-table", "x.txt"}, 2, "lorvanta-convert: no input FILE goes with this command"},
      {{"--replace"}, 2, "lorvanta-convert: --replace goes with --import-table or --fill"},
      {{"--import-table"}, 2, "lorvanta-convert: --import-table needs a file name"},
      // The second of a repeated option would silently win.
      {{"--db", Db(), "--import-table", "a.tsv", "--import-table", "b.tsv"},
       2,
       "lorvanta-convert: --import-table is given more than once"},
      {{"--db", Db(), "--db", dir_ / "other.db"},
       2,
       "lorvanta-convert: --db is given more than once"},
      {{"--collect", "--collect"}, 2, "lorvanta-convert: --collect is given more than once"},
      {{"--equivalent", "--report", "--equivalent"},
       2,
       "lorvanta-convert: --equivalent is given more than once"},
      // --check-table keeps 1 for what it finds: trouble is 2.
      {{"--db", dir_ / "missing.db", "--check-table"},
       2,
       "lorvanta-convert: the database file does not exist: "},
      {{"--db", dir_ / "garbage.db", "--check-table"},
       2,
       "lorvanta-convert: cannot use the database "},
  };
  for (const Case& c : cases) {
    const ProcessResult result = Run(c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    EXPECT_TRUE(result.err.starts_with(c.errorStart)) << result.err;
    EXPECT_EQ(Lines(result.err), 1u) << result.err;
    EXPECT_EQ(result.out, "");
  }
  // A failed open neither creates the missing file nor writes into the empty one.
  EXPECT_FALSE(fs::exists(FsPath(dir_ / "missing.db")));
  EXPECT_EQ(fs::file_size(FsPath(dir_ / "empty.db")), 0u);
}

TEST_F(Converter, HelpExplainsTheOptionsAndChecksItsWrite) {
  const ProcessResult result = Run({"--help"});
  EXPECT_EQ(result.exitCode, 0);
  for (const char* word :
       {"--db FILE", "--collect", "UTF-8", "DataBasePath", "exit status", "byte-order mark",
        "--report", "--equivalent", "--check-table", "--export-table", "--import-table FILE",
        "--replace", "\\N", "2 when the table could not be checked", "an option given twice"})
    EXPECT_NE(result.out.find(word), std::string::npos) << word;
#ifndef _WIN32  // a device that is always full
  // Every write to /dev/full fails, so even help output must notice the failed write and exit with
  // 1.
  const ProcessResult full =
      RunProgramRedirected("lorvanta-convert", {"--help"}, "< /dev/null", "> /dev/full");
  EXPECT_EQ(full.exitCode, 1);
  EXPECT_EQ(full.err, "lorvanta-convert: cannot write the output\n");
#endif
}

#ifndef _WIN32  // closed and unreadable inputs as a POSIX shell makes them
// Inputs that cannot be read end the run naming them, and nothing is
// collected from them.
TEST_F(Converter, UnreadableInputsEndTheRunBeforeAnythingIsDone) {
  // The folder serves as an input file argument and also, through the shell, as standard input.
  // "<&-" closes standard input altogether.
  fs::create_directory(dir_ / "folder");
  struct Case {
    std::vector<std::string> files;
    std::string stdinRedirection;
    std::string errorStart;
  } cases[] = {
      {{dir_ / "folder"}, "< /dev/null", dir_ / "folder" + ": cannot read: Is a directory"},
      {{"/proc/self/mem"}, "< /dev/null", "/proc/self/mem: cannot read: Input/output error"},
      {{}, "<&-", "standard input: cannot read: Bad file descriptor"},
      {{}, "< '" + (dir_ / "folder") + "'", "standard input: cannot read: Is a directory"},
      // A closed standard input by its name: not the file that took its number.
      {{"/dev/stdin"}, "<&-", "/dev/stdin: cannot read: Bad file descriptor"},
  };
  for (const Case& c : cases) {
    // Each input case runs three times: plain, with --collect and with --report. Each run must
    // fail the same way, with nothing on standard output.
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{}, {"--collect"}, {"--report"}}) {
      std::vector<std::string> arguments = {"--db", Db()};
      arguments.insert(arguments.end(), command.begin(), command.end());
      arguments.insert(arguments.end(), c.files.begin(), c.files.end());
      const ProcessResult result =
          RunProgramRedirected("lorvanta-convert", arguments, c.stdinRedirection, "");
      const std::string what = c.errorStart + (command.empty() ? "" : " with " + command[0]);
      EXPECT_EQ(result.exitCode, 1) << what;
      EXPECT_EQ(result.err, "lorvanta-convert: " + c.errorStart + "\n") << what;
      EXPECT_EQ(result.out, "") << what;
    }
  }
  // Not even a key counter row was written, so the collecting runs stopped before the database was
  // changed.
  EXPECT_EQ(SqlProbe(Db()).Value("select count(*) from Items"), "0");
  EXPECT_EQ(SqlProbe(Db()).Value("select count(*) from SleutelWaarden"), "0");
}
#endif

// Input is read in blocks: a fault far into a file ends the run there, with
// its offset in the whole file, after the text before it was written.
TEST_F(Converter, InvalidUtf8FarIntoAFileIsReportedAtItsOffset) {
  // 100000 signs of two bytes, each followed by a space, make 300000 bytes, so the fault sits at
  // offset 300000. That is far past the first 256 KiB block. With no rows, every sign renders "#".
  std::string before, rendered;
  for (int i = 0; i < 100000; ++i) before += "\xD7\x90 ", rendered += "# ";
  // Two different faults, each followed by an ordinary letter.
  for (const std::string& fault : {std::string("\xFF"), std::string("\xD7")}) {
    WriteFile(dir_ / "long.txt", before + fault + "b");
    const ProcessResult result = Run({"--db", Db(), dir_ / "long.txt"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "lorvanta-convert: " + (dir_ / "long.txt") +
                              ": invalid UTF-8 at byte offset 300000\n");
    // The output need only be a prefix longer than 100000 bytes. The text before the fault was
    // written, while where the output stops before the fault is left open.
    EXPECT_TRUE(rendered.starts_with(result.out) && result.out.size() > 100000u)
        << result.out.size();
  }
}

TEST_F(Converter, ALeadingByteOrderMarkIsDroppedAnyOtherIsText) {
  const std::string mark = "\xEF\xBB\xBF", alef = "\xD7\x90", bet = "\xD7\x91";
  // Items holds alef and bet, and the SleutelWaarden row at 20 matches them as if the module had
  // stored them.
  SqlProbe(Db()).Exec(
      "insert into Items (_id, pkey, itm_HebrSign, itm_PhoneticSign) values "
      "(10, 'k', '" +
      alef + "', 'a'), (20, 'l', '" + bet +
      "', 'b'); "
      "insert into SleutelWaarden (LtsteWrde, NmTabel) values (20, 'SQLQryItems')");
  struct Case {
    std::string input, converted;
  } cases[] = {
      {mark + alef + bet, "ab"},
      {mark, ""},
      {alef + mark + bet, "#b"},  // the mark joins the sign before it
      {mark + mark + alef, "a"},  // the second mark stands before any letter
  };
  for (const Case& c : cases) {
    WriteFile(dir_ / "in.txt", c.input);
    // The same input is read once from a file and once from standard input, with equal results.
    EXPECT_EQ(Run({"--db", Db(), dir_ / "in.txt"}).out, c.converted);
    EXPECT_EQ(Run({"--db", Db()}, c.input).out, c.converted);
  }
  WriteFile(dir_ / "mark.txt", mark);
  // A file holding only the mark has no sign, so nothing is listed or stored.
  const ProcessResult collected = Run({"--db", Db(), "--collect", dir_ / "mark.txt"});
  EXPECT_EQ(collected.out, "Bezig met Invoeren....\nInvoeren afgerond\n");
  EXPECT_EQ(SqlProbe(Db()).Value("select count(*) from Items"), "2");
  // A mark after a letter is part of that sign and is stored with it.
  WriteFile(dir_ / "inner.txt", alef + mark);
  EXPECT_EQ(Run({"--db", Db(), "--collect", dir_ / "inner.txt"}).exitCode, 0);
  EXPECT_EQ(
      SqlProbe(Db()).Value("select count(*) from Items where itm_HebrSign = '" + alef + mark + "'"),
      "1");
}

TEST_F(Converter, WithoutDbUsesTheProgramsOwnDatabaseAndCreatesNothing) {
  const std::string data = dir_ / "appdata";
  // localappdata points at a folder that does not exist yet.
  ScopedEnv appData("localappdata", data);
  // Without --db or a settings file, the program looks for its default database under that folder.
  // It names that path in the error and creates none of it.
  ProcessResult result = Run({}, "x");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find(data + NativePath("/Harvelo/Lorvanta/DataBases/dbLorvanta.db")),
            std::string::npos)
      << result.err;
  EXPECT_FALSE(fs::exists(FsPath(data)));

  fs::create_directories(FsPath(data + NativePath("/Harvelo/Lorvanta/IniFiles")));
  // The settings line ends in CR LF. Its DataBasePath points at the test database, where alef has
  // no row and so renders "#".
  WriteFile(data + NativePath("/Harvelo/Lorvanta/IniFiles/IniSettings.ini"),
            "DataBasePath=" + Db() + "\r\n");
  result = Run({}, "\xD7\x90");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "#");
}

TEST_F(Converter, WithoutDbASettingsFileThatCannotBeReadEndsTheRun) {
  const std::string data = dir_ / "appdata";
  ScopedEnv appData("localappdata", data);
  const std::string settings = data + NativePath("/Harvelo/Lorvanta/IniFiles/IniSettings.ini");
  // The settings file's path is a folder, so the path exists but cannot be read as a file. The
  // default database exists too, yet the run must stop rather than fall back to it.
  fs::create_directories(FsPath(settings));  // a folder where the file should be
  const std::string defaultDb = data + NativePath("/Harvelo/Lorvanta/DataBases/dbLorvanta.db");
  fs::create_directories(FsPath(data + NativePath("/Harvelo/Lorvanta/DataBases")));
  fs::copy_file(FsPath(Db()), FsPath(defaultDb));
  const ProcessResult result = Run({}, "\xD7\x90");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find(settings), std::string::npos) << result.err;
  EXPECT_TRUE(fs::is_directory(FsPath(settings)));
}

// Skip characters wait for the sign before them to end; a long wait goes
// into a temporary file, and a long sign is kept only as far as it can
// still match. Runs around those limits and across block edges (blocks of
// 256 KiB, 1 MiB of skips held in memory) come out as short ones do.
TEST_F(Converter, LongRunsOfSkipsAndLongSignsComeOutAsShortOnesDo) {
  const std::string alef = "\xD7\x90", bet = "\xD7\x91", dagesh = "\xD6\xBC", cyrillic = "\xD0\xB4";
  SqlProbe(Db()).Exec(
      "insert into Items (_id, pkey, itm_HebrSign, itm_PhoneticSign) values "
      "(10, 'k1', '" +
      alef + "', 'a'), (20, 'k2', '" + alef + dagesh + "', 'A'), (30, 'k3', '" + bet + "', 'b')");
  // kMiB, 1048576 bytes, is the amount of skips held in memory; kBlock, 262144 bytes, is the read
  // block.
  const size_t kMiB = size_t(1) << 20, kBlock = size_t(1) << 18;
  auto repeat = [](const std::string& piece, size_t times) {
    std::string text;
    for (size_t i = 0; i < times; ++i) text += piece;
    return text;
  };
  // The first three cases put one space below, at and above the in-memory limit. In the third, the
  // dagesh after the spaces still joins alef, so the sign renders "A". Later cases use runs of
  // two-byte cyrillic characters: kBlock of them fill 512 KiB, which spans block edges.
  struct Case {
    std::string input, output;
  } cases[] = {
      {alef + std::string(kMiB - 1, ' ') + bet, "a" + std::string(kMiB - 1, ' ') + "b"},
      {alef + std::string(kMiB, ' ') + bet, "a" + std::string(kMiB, ' ') + "b"},
      {alef + std::string(kMiB + 1, ' ') + dagesh + bet, "A" + std::string(kMiB + 1, ' ') + "b"},
      {alef + std::string(kBlock - 2, 'x') + std::string(3 * kMiB, '.') + dagesh + " " + bet,
       "A" + std::string(kBlock - 2, 'x') + std::string(3 * kMiB, '.') + " b"},
      {std::string(3 * kMiB + 7, 'x') + alef, std::string(3 * kMiB + 7, 'x') + "a"},
      {std::string(2 * kMiB, '1') + dagesh, "#" + std::string(2 * kMiB, '1')},  // no letter at all
      {std::string(2 * kMiB, '1'), std::string(2 * kMiB, '1')},
      {alef + repeat(cyrillic, kBlock) + " " + bet, "# b"},
      {repeat(cyrillic, 3 * kBlock) + "\n" + repeat(cyrillic, 5), "#\n"},
      {alef + dagesh + std::string(kMiB, ' ') + repeat(cyrillic, kBlock) + "." + alef,
       "#" + std::string(kMiB, ' ') + ".a"},
  };
  // Each case gets its own file. A failure prints sizes rather than megabytes of text.
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string file = dir_ / ("case" + std::to_string(i) + ".txt");
    WriteFile(file, cases[i].input);
    const ProcessResult result = Run({"--db", Db(), file});
    EXPECT_EQ(result.exitCode, 0) << i << ": " << result.err;
    EXPECT_TRUE(result.out == cases[i].output)
        << i << ": " << result.out.size() << " bytes, not " << cases[i].output.size();
  }
}

#ifndef _WIN32  // a child's peak memory as POSIX reports it
// Memory stays bounded whatever the input: 32 MiB without a letter, or
// between two letters, or in one sign, take what a line of text takes.
TEST_F(Converter, MemoryStaysBoundedWhateverTheInput) {
  // The same three rows as the previous test, so letters, an attached dagesh and a sign with no
  // row all occur.
  const std::string alef = "\xD7\x90", bet = "\xD7\x91", dagesh = "\xD6\xBC";
  SqlProbe(Db()).Exec(
      "insert into Items (_id, pkey, itm_HebrSign, itm_PhoneticSign) values "
      "(10, 'k1', '" +
      alef + "', 'a'), (20, 'k2', '" + alef + dagesh + "', 'A'), (30, 'k3', '" + bet + "', 'b')");
  // size is 32 MiB. cyrillic holds size/2 two-byte characters, which is also 32 MiB.
  const size_t size = size_t(32) << 20;
  std::string cyrillic;
  for (size_t i = 0; i < size / 2; ++i) cyrillic += "\xD0\xB4";
  struct Case {
    std::string what, input, output;
  } cases[] = {
      {"skips only", std::string(size, 'x') + ":", "#" + std::string(size, 'x')},
      {"skips between two letters", alef + std::string(size, ' ') + dagesh + bet,
       "A" + std::string(size, ' ') + "b"},
      {"one long sign", cyrillic + " end", "# end"},
  };
  const std::string in = dir_ / "in.txt", out = dir_ / "out.txt";
  WriteFile(in, alef + " " + bet + "\n");
  // The baseline is one short line, with its output read back from out.
  const MeasuredRun small = RunProgramMeasured("lorvanta-convert", {"--db", Db(), in}, in, out);
  ASSERT_EQ(small.exitCode, 0) << small.err;
  ASSERT_EQ(ReadFile(out), "a b\n");
  for (const Case& c : cases) {
    WriteFile(in, c.input);
    const MeasuredRun large = RunProgramMeasured("lorvanta-convert", {"--db", Db(), in}, in, out);
    EXPECT_EQ(large.exitCode, 0) << c.what << ": " << large.err;
    // peakKib is in KiB, so 16L * 1024 allows 16 MiB above the baseline for 32 MiB of input.
    // Keeping the whole input, the held skips or the long sign in memory would exceed that.
    EXPECT_LT(large.peakKib, small.peakKib + 16L * 1024)
        << c.what << ", " << small.peakKib << " KiB for one line";
    EXPECT_TRUE(ReadFile(out) == c.output) << c.what;
  }
}

// A sign's line shows its control characters escaped, however often the
// sign is met and whether it is new or known: the line of a sign met again
// is made once and then reused.
TEST_F(Converter, ACollectedSignIsShownEscapedEveryTimeItIsMet) {
  const std::string alef = "\xD7\x90", tsere = "\xD6\xB5";
  // These signs carry control bytes, which must appear escaped as \xNN in each listing line.
  const std::string control = alef + "\x01", mixed = alef + tsere + "\x7F" + tsere + "\x1F";
  const std::string text = control + " " + mixed + " " + control + " " + mixed + "\n";
  const std::string added = " : Deze waarde is toegevoegd\n", known = " : Deze waarde bestaat al\n";
  const std::string shownControl = alef + "\\x01",
                    shownMixed = alef + tsere + "\\x7F" + tsere + "\\x1F";
  // First run: each sign is added at its first meeting and reported as known at its second.
  const ProcessResult first = Run({"--db", Db(), "--collect"}, text);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(first.out, "Bezig met Invoeren....\n" + shownControl + added + shownMixed + added +
                           shownControl + known + shownMixed + known + "Invoeren afgerond\n");
  // Second run: all four meetings find stored signs.
  const ProcessResult again = Run({"--db", Db(), "--collect"}, text);
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(again.out, "Bezig met Invoeren....\n" + shownControl + known + shownMixed + known +
                           shownControl + known + shownMixed + known + "Invoeren afgerond\n");
  // Two rows, one per distinct sign, after both runs.
  EXPECT_EQ(SqlProbe(Db()).Value("select count(*) from Items"), "2");
}

// Attached characters before a text's first letter are no sign: the
// commands that collect or count pass 32 MiB of them with no letter over in
// what a line of text takes, and store and list nothing for them; a letter
// after them is a sign as usual.
TEST_F(Converter, MarksWithoutALetterAreNoSignForTheCommandsThatCollectOrCount) {
  const std::string alef = "\xD7\x90", qamats = "\xD6\xB8";
  std::string marks;
  // 16 Mi copies of a two-byte mark make 32 MiB with no letter, followed by " x\n".
  for (size_t i = 0; i < (size_t(32) << 20) / 2; ++i) marks += qamats;
  marks += " x\n";
  const std::string in = dir_ / "in.txt", out = dir_ / "out.txt";
  const std::string header = "sign\tcode points\tcount\tfirst\trendering\tstatus\n";
  // --report prints its header, the unused-sign header and a zero total. The collecting commands
  // print only their opening and closing lines.
  struct Case {
    std::vector<std::string> arguments;
    std::string output;
  } cases[] = {
      {{"--report"},
       header + "unused sign\tcode points\tcount\tfirst\trendering\tstatus\n" +
           "total\t0 signs\t0 distinct\t- of signs covered\t- of distinct signs covered\t\n"},
      {{"--collect"}, "Bezig met Invoeren....\nInvoeren afgerond\n"},
      {{"--collect", "--equivalent"}, "Bezig met Invoeren....\nInvoeren afgerond\n"},
      {{"--collect", "--fill", "sbl-simple"}, "Bezig met Invoeren....\nInvoeren afgerond\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"--db", Db()};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    // Used only to label failures.
    const std::string what = c.arguments.back();
    // Each command first runs on "x\n" to get its baseline peak, then on the marks.
    WriteFile(in, "x\n");
    const MeasuredRun small = RunProgramMeasured("lorvanta-convert", arguments, in, out);
    ASSERT_EQ(small.exitCode, 0) << what << ": " << small.err;
    WriteFile(in, marks);
    const MeasuredRun large = RunProgramMeasured("lorvanta-convert", arguments, in, out);
    EXPECT_EQ(large.exitCode, 0) << what << ": " << large.err;
    EXPECT_LT(large.peakKib, small.peakKib + 16L * 1024) << what << ", " << small.peakKib;
    const std::string output = ReadFile(out);  // --fill then tells of the scheme's rules
    EXPECT_TRUE(output.starts_with(c.output)) << what << ": " << output;
    EXPECT_EQ(SqlProbe(Db()).Value("select count(*) from Items"), "0") << what;
  }
  // The database file stays under 1 MiB, so nothing of the 32 MiB was stored.
  EXPECT_LT(fs::file_size(FsPath(Db())), 1u << 20);
  // The leading mark is dropped, and the trailing one joins alef into the stored sign.
  const ProcessResult collected = Run({"--db", Db(), "--collect"}, qamats + alef + qamats);
  EXPECT_EQ(collected.out, "Bezig met Invoeren....\n" + alef + qamats +
                               " : Deze waarde is toegevoegd\nInvoeren afgerond\n");
}
#endif

}  // namespace
