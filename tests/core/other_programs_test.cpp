// What lorvanta-convert prints while other programs use the same file: a
// lock held while it opens the database, a trigger that ignores a change,
// a sign another program adds or deletes between the run's read and its
// write. Every line printed is true of the file afterwards.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "mapping/items_writer.h"
#include "support/database_fixture.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

const std::string alef = "\xD7\x90", bet = "\xD7\x91", gimel = "\xD7\x92", dalet = "\xD7\x93";
const std::string kHeader = "sign\trendering\ttitle\tnotes\tfile path\tsubject key\n";
const std::string kAdded = " : Deze waarde is toegevoegd\n";
const std::string kExists = " : Deze waarde bestaat al\n";
const std::string kReplaced = " : Deze waarde is vervangen\n";
const std::string kNotTaken = mapping::kMsgNotTaken + "\n";

class OtherPrograms : public ::testing::Test {
 protected:
  OtherPrograms() {
    EXPECT_TRUE(platform::RealFiles().CopyFileOverwrite(TemplateDatabase(), Db()));
  }
  std::string Db() const { return dir_ / "db.db"; }
  std::vector<std::string> With(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), {"--db", Db()});
    return arguments;
  }
  std::string Path(const std::string& name, const std::string& text) {
    WriteFile(dir_ / name, text);
    return dir_ / name;
  }
  // Rows 10, 20, ... of (sign, rendering), the counter at the last.
  void Insert(const std::vector<std::pair<std::string, std::string>>& rows) {
    SqlProbe db(Db());
    int id = 0;
    for (const auto& [sign, rendering] : rows) {
      id += 10;
      db.Exec("insert into Items (_id, pkey, itm_HebrSign, itm_PhoneticSign) values (" +
              std::to_string(id) + ", 'k" + std::to_string(id) + "', '" + sign + "', '" +
              rendering + "')");
    }
    db.Exec("insert into SleutelWaarden (LtsteWrde, NmTabel) values (" + std::to_string(id) +
            ", 'SQLQryItems')");
  }
  Rows Stored() {
    return SqlProbe(Db()).Rows("select itm_HebrSign, itm_PhoneticSign from Items order by _id");
  }
  // Runs every command at once while another program holds the database
  // exclusively for `hold`, from before they start.
  std::vector<ProcessResult> RunWhileHeld(const std::vector<std::vector<std::string>>& commands,
                                          std::chrono::milliseconds hold) {
    std::vector<ProcessResult> results(commands.size());
    SqlProbe other(Db());
    other.Exec("begin exclusive");
    std::vector<std::thread> runs;
    for (size_t i = 0; i < commands.size(); ++i)
      runs.emplace_back([&, i] { results[i] = RunProgram("lorvanta-convert", commands[i]); });
    std::this_thread::sleep_for(hold);
    other.Exec("commit");
    for (std::thread& run : runs) run.join();
    return results;
  }
  // Runs `arguments` while another program holds the write lock with `sql`
  // done but not committed, for longer than the run needs to read the table
  // and come to its first write; then commits it.
  ProcessResult RunWhileWriting(const std::vector<std::string>& arguments, const std::string& sql) {
    ProcessResult result;
    SqlProbe other(Db());
    other.Exec("begin immediate");
    other.Exec(sql);
    std::thread run([&] { result = RunProgram("lorvanta-convert", arguments); });
    std::this_thread::sleep_for(std::chrono::seconds(3));
    other.Exec("commit");
    run.join();
    return result;
  }
  TempDir dir_;
};

// The whole run waits up to --lock-wait, opening the database included, and
// says so when the lock is held longer.
TEST_F(OtherPrograms, ALockHeldWhileTheRunOpensTheDatabaseIsWaitedForUpToLockWait) {
  const std::string text = Path("text.txt", alef + " " + bet);
  const std::string table = Path("table.tsv", kHeader + gimel + "\tg\t\\N\t\\N\t\\N\t\\N\n");
  const std::vector<std::vector<std::string>> commands = {
      {"--collect", text}, {"--import-table", table}, {"--fill", "sbl-simple"}};
  auto withWait = [&](const char* seconds) {
    std::vector<std::vector<std::string>> waiting;
    for (const auto& command : commands) {
      waiting.push_back(With(command));
      waiting.back().insert(waiting.back().end(), {"--lock-wait", seconds});
    }
    return waiting;
  };

  const auto start = std::chrono::steady_clock::now();
  const std::vector<ProcessResult> tooLong = RunWhileHeld(withWait("1"), std::chrono::seconds(5));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  for (size_t i = 0; i < commands.size(); ++i) {
    SCOPED_TRACE(commands[i].front());
    EXPECT_EQ(tooLong[i].exitCode, 1);
    EXPECT_EQ(tooLong[i].err,
              "lorvanta-convert: cannot use the database " + Db() +
                  ": database is locked (another program held it longer than 1 s)\n");
  }
  EXPECT_EQ(Stored(), Rows{});

  const std::vector<ProcessResult> waited = RunWhileHeld(withWait("30"), std::chrono::seconds(7));
  for (size_t i = 0; i < commands.size(); ++i) {
    SCOPED_TRACE(commands[i].front());
    EXPECT_EQ(waited[i].exitCode, 0);
    EXPECT_EQ(waited[i].err, "");
  }
  EXPECT_EQ(SqlProbe(Db()).Value("select count(*) from Items"), "3");
}

// A trigger of the file's own ignores changes of some rows: those are
// named as not taken, never reported or counted as done.
TEST_F(OtherPrograms, AChangeTheFileDoesNotTakeIsReportedAsNotTakenAndNotCounted) {
  Insert({{alef, "%"}, {bet, "%"}, {gimel, "%"}});
  SqlProbe(Db()).Exec("create trigger keep_bet before update on Items when old.itm_HebrSign = '" +
                      bet +
                      "' begin select raise(ignore); end; "
                      "create trigger no_dalet before insert on Items when new.itm_HebrSign = '" +
                      dalet + "' begin select raise(ignore); end");

  const ProcessResult fill = RunProgram("lorvanta-convert", With({"--fill", "sbl-simple"}));
  EXPECT_EQ(fill.exitCode, 0) << fill.err;
  EXPECT_TRUE(fill.out.starts_with("filled 2, kept 1, could not compose 0\n")) << fill.out;
  EXPECT_EQ(Stored(), (Rows{{alef, ""}, {bet, "%"}, {gimel, "g"}}));

  const std::string table =
      Path("table.tsv", kHeader + alef + "\tA\t\\N\t\\N\t\\N\t\\N\n" + bet +
                            "\tB\t\\N\t\\N\t\\N\t\\N\n" + dalet + "\tD\t\\N\t\\N\t\\N\t\\N\n");
  const ProcessResult import =
      RunProgram("lorvanta-convert", With({"--import-table", table, "--replace"}));
  EXPECT_EQ(import.exitCode, 0) << import.err;
  EXPECT_EQ(import.out, alef + kReplaced + bet + kNotTaken + dalet + kNotTaken);
  EXPECT_EQ(Stored(), (Rows{{alef, "A"}, {bet, "%"}, {gimel, "g"}}));

  const ProcessResult collect =
      RunProgram("lorvanta-convert", With({"--collect"}), dalet + " " + alef);
  EXPECT_EQ(collect.exitCode, 0) << collect.err;
  EXPECT_EQ(collect.out, "Bezig met Invoeren....\n" + dalet + kNotTaken + alef + kExists +
                             "Invoeren afgerond\n");
  EXPECT_EQ(SqlProbe(Db()).Value("select count(*) from Items"), "3");
}

// A sign another program adds after the import read the table still gets
// the file's rendering.
TEST_F(OtherPrograms, ReplaceGivesASignAnotherProgramAddedMeanwhileTheFilesRendering) {
  Insert({{alef, "a"}});
  const std::string table = Path("table.tsv", kHeader + alef + "\tA\t\\N\t\\N\t\\N\t\\N\n" + bet +
                                                  "\tB\t\\N\t\\N\t\\N\t\\N\n");
  const ProcessResult import = RunWhileWriting(
      With({"--import-table", table, "--replace"}),
      "insert into Items (_id, pkey, itm_HebrSign, itm_PhoneticSign) values (99, 'theirs', '" +
          bet + "', '%')");
  EXPECT_EQ(import.exitCode, 0) << import.err;
  EXPECT_EQ(import.out, alef + kReplaced + bet + kReplaced);
  EXPECT_EQ(Stored(), (Rows{{alef, "A"}, {bet, "B"}}));
}

// A sign the table held when the collect began, deleted by another program
// before the collect came to it, goes in anew: whether the collect writes
// other rows in that batch, or only looks its signs up.
TEST_F(OtherPrograms, CollectPutsBackASignAnotherProgramDeletedMeanwhile) {
  struct Case {
    const char* what;
    std::string text, out;
    Rows stored;
  } cases[] = {
      {"with a new sign", gimel + " " + bet, gimel + kAdded + bet + kAdded,
       Rows{{alef, "a"}, {gimel, "%"}, {bet, "%"}}},
      {"only signs the table held", alef + " " + bet + " " + bet,
       alef + kExists + bet + kAdded + bet + kExists, Rows{{alef, "a"}, {bet, "%"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(platform::RealFiles().CopyFileOverwrite(TemplateDatabase(), Db()));
    Insert({{alef, "a"}, {bet, "b"}});
    // The run opens its input after it read the table: a pipe tells when.
    const std::string input = dir_ / "input";
    unlink(input.c_str());
    ASSERT_EQ(mkfifo(input.c_str(), 0600), 0);
    ProcessResult collect;
    std::thread run([&] { collect = RunProgram("lorvanta-convert", With({"--collect", input})); });
    const int pipe = open(input.c_str(), O_WRONLY);
    ASSERT_GE(pipe, 0);
    SqlProbe(Db()).Exec("delete from Items where itm_HebrSign = '" + bet + "'");
    EXPECT_EQ(write(pipe, c.text.data(), c.text.size()), ssize_t(c.text.size()));
    close(pipe);
    run.join();
    EXPECT_EQ(collect.exitCode, 0) << collect.err;
    EXPECT_EQ(collect.out, "Bezig met Invoeren....\n" + c.out + "Invoeren afgerond\n");
    EXPECT_EQ(Stored(), c.stored);
  }
}

// A collect whose signs the table all holds only reads: a lock another
// program takes after the run read the table, held past --lock-wait, ends
// the look-up with a line that says it could not read.
TEST_F(OtherPrograms, ALockHeldOverTheLookUpOfKnownSignsSaysTheRunCouldNotRead) {
  Insert({{alef, "a"}});
  const std::string input = dir_ / "input";
  ASSERT_EQ(mkfifo(input.c_str(), 0600), 0);
  ProcessResult collect;
  std::thread run([&] {
    collect = RunProgram("lorvanta-convert", With({"--collect", input, "--lock-wait", "1"}));
  });
  const int pipe = open(input.c_str(), O_WRONLY);  // the run has read the table
  ASSERT_GE(pipe, 0);
  SqlProbe other(Db());
  other.Exec("begin exclusive");
  EXPECT_EQ(write(pipe, alef.data(), alef.size()), ssize_t(alef.size()));
  close(pipe);
  run.join();
  other.Exec("commit");
  EXPECT_EQ(collect.exitCode, 1);
  EXPECT_EQ(collect.err, "lorvanta-convert: cannot read the database " + Db() +
                             ": database is locked (another program held it longer than 1 s)\n");
  EXPECT_EQ(Stored(), (Rows{{alef, "a"}}));
}

}  // namespace
#endif
