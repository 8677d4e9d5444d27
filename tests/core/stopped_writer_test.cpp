// The commands of lorvanta-convert that only read, on a database whose
// writer was killed in the middle of a transaction: a real writer process,
// ended by SIGKILL, leaves a hot journal and half its change in the file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "platform/environment.h"
#include "support/database_fixture.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const std::string alef = "\xD7\x90", bet = "\xD7\x91";

class StoppedWriter : public ::testing::Test {
 protected:
  StoppedWriter() {
    EXPECT_TRUE(platform::RealFiles().CopyFileOverwrite(TemplateDatabase(), Db()));
    SqlProbe(Db()).Exec(
        "insert into Items (_id, pkey, itm_HebrSign, itm_PhoneticSign) values "
        "(10, 'k1', '" +
        alef + "', 'a'), (20, 'k2', '" + bet + "', 'b')");
    exported_ = Convert({"--db", Db(), "--export-table"}).out;
  }
  std::string Db() const { return dir_ / "db.db"; }
  std::string Journal() const { return Db() + "-journal"; }
  static ProcessResult Convert(const std::vector<std::string>& arguments,
                               const std::string& input = "",
                               const std::vector<std::string>& runAs = {}) {
    std::vector<std::string> command = runAs;
    command.push_back(platform::ExecutableDir() + "lorvanta-convert");
    command.insert(command.end(), arguments.begin(), arguments.end());
    return RunCommand(command, input);
  }
  // The writer changes every row, adds two thousand and is killed before
  // its commit; the journal it leaves must be hot (its header written).
  void KillWriterMidTransaction() {
    const ProcessResult writer = RunProgram("killed_writer", {SqliteLibrary(), Db()});
    ASSERT_TRUE(writer.exitCode == -1 || writer.exitCode == 128 + SIGKILL)
        << writer.exitCode << writer.err;
    ASSERT_TRUE(ReadFile(Journal()).starts_with("\xD9\xD5\x05\xF9\x20\xA1\x63\xD7"))
        << "the writer left no hot journal";
    ASSERT_GT(fs::file_size(FsPath(Db())), 3 * 4096u) << "the writer changed no page of the file";
  }

  // The four read-only commands, with what each gives on the table as committed.
  struct Command {
    std::vector<std::string> arguments;
    std::string input;
    int exitCode;
    std::string out;
  };
  std::vector<Command> Commands() const {
    return {{{"--db", Db()}, alef + " " + bet, 0, "a b"},
            {{"--db", Db(), "--report"},
             alef,
             0,
             "sign\tcode points\tcount\tfirst\trendering\tstatus\n" + alef +
                 "\tU+05D0\t1\tstandard input:1:1\ta\t\n"},
            {{"--db", Db(), "--export-table"}, "", 0, exported_},
            {{"--db", Db(), "--check-table"}, "", 0, ""}};
  }

  TempDir dir_;
  std::string exported_;
};

TEST_F(StoppedWriter, ReadOnlyCommandsRollItBackWhereTheUserMayWriteTheFile) {
  ASSERT_TRUE(exported_.ends_with(bet + "\tb\t\\N\t\\N\t\\N\t\\N\n")) << exported_;
  for (const Command& command : Commands()) {
    KillWriterMidTransaction();
    const ProcessResult result = Convert(command.arguments, command.input);
    const std::string& what = command.arguments.back();
    EXPECT_EQ(result.exitCode, command.exitCode) << what << ": " << result.err;
    EXPECT_EQ(result.err, "") << what;
    EXPECT_TRUE(result.out.starts_with(command.out)) << what << ": " << result.out;
    EXPECT_FALSE(fs::exists(FsPath(Journal()))) << what;
    EXPECT_EQ(Convert({"--db", Db(), "--export-table"}).out, exported_) << what;
  }
}

// As a user who may not write the file, nothing can roll the writer back:
// the command says so, and leaves the file and its journal as they are.
TEST_F(StoppedWriter, ReadOnlyCommandsSayWhenOnlyAnotherUserCanRecoverTheFile) {
  KillWriterMidTransaction();
  const std::string database = ReadFile(Db()), journal = ReadFile(Journal());
  // root may write any file: the commands then run as the user nobody.
  const bool root = geteuid() == 0;
  const std::vector<std::string> runAs =
      root ? std::vector<std::string>{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"}
           : std::vector<std::string>{};
  if (!root) {
    ASSERT_EQ(chmod(Db().c_str(), 0444), 0);
    ASSERT_EQ(chmod(dir_.Path().c_str(), 0555), 0);
  }
  for (const Command& command : Commands()) {
    const ProcessResult result = Convert(command.arguments, command.input, runAs);
    const std::string& what = command.arguments.back();
    EXPECT_EQ(result.exitCode, what == "--check-table" ? 2 : 1) << what << ": " << result.err;
    EXPECT_TRUE(result.err.starts_with("lorvanta-convert: cannot use the database " + Db() +
                                       ": it needs recovery by a program that may write it: "))
        << what << ": " << result.err;
    EXPECT_EQ(result.out, "") << what;
  }
  if (!root) chmod(dir_.Path().c_str(), 0755);
  EXPECT_TRUE(ReadFile(Db()) == database);
  EXPECT_TRUE(ReadFile(Journal()) == journal);

  const ProcessResult byTheOwner = Convert({"--db", Db(), "--export-table"});
  EXPECT_EQ(byTheOwner.out, exported_) << byTheOwner.err;
}

// A user who may write the file and its journal but not their folder: the
// rollback cannot finish (the journal cannot be deleted), and the commands
// say that the file needs a program that may write it, not "disk I/O error".
TEST_F(StoppedWriter, ReadOnlyCommandsSayWhenTheFolderMayNotBeWritten) {
  KillWriterMidTransaction();
  const bool root = geteuid() == 0;
  const std::vector<std::string> runAs =
      root ? std::vector<std::string>{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"}
           : std::vector<std::string>{};
  ASSERT_EQ(chmod(Db().c_str(), 0666), 0);
  ASSERT_EQ(chmod(Journal().c_str(), 0666), 0);
  ASSERT_EQ(chmod(dir_.Path().c_str(), 0555), 0);
  for (const Command& command : Commands()) {
    const ProcessResult result = Convert(command.arguments, command.input, runAs);
    const std::string& what = command.arguments.back();
    EXPECT_EQ(result.exitCode, what == "--check-table" ? 2 : 1) << what << ": " << result.err;
    EXPECT_TRUE(result.err.starts_with("lorvanta-convert: cannot use the database " + Db() +
                                       ": it needs recovery by a program that may write it: "))
        << what << ": " << result.err;
    EXPECT_EQ(result.out, "") << what;
  }
  ASSERT_EQ(chmod(dir_.Path().c_str(), 0755), 0);
  const ProcessResult byTheOwner = Convert({"--db", Db(), "--export-table"});
  EXPECT_EQ(byTheOwner.out, exported_) << byTheOwner.err;
}

}  // namespace
