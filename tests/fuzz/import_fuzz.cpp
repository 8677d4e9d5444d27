// Fuzz target: lorvanta-convert --import-table on a table file of any
// bytes, into a fresh copy of the empty database, run in this process as
// the command line runs it. The import reports a problem as such, never
// fails otherwise, and stores each sign once.
//
// Input: a byte whose lowest bit asks for --replace; the rest is the file.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "common/app_context.h"
#include "common/dialogs.h"
#include "convert/commands.h"
#include "convert/convert_error.h"
#include "convert/options.h"
#include "data/datamodule.h"
#include "platform/app_error.h"
#include "platform/environment.h"
#include "platform/file_system.h"
#include "scratch_file.h"
#include "sqlite/database.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

// What the import prints goes nowhere: a million runs would fill the log.
class Discard : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

std::string Scalar(sqlite::Database& db, const char* sql) {
  sqlite::Statement statement = db.Prepare(sql);
  Check(statement.Step());
  return statement.ColumnText(0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static Discard discard;
  std::cout.rdbuf(&discard);
  std::cerr.rdbuf(&discard);
  const std::string bin = platform::ExecutableDir();
  const std::string database = ScratchFolder() + "/db.db";
  Check(bool(platform::RealFiles().CopyFileOverwrite(bin + "DataBases/dbLorvanta.db", database)));
  Options options;
  options.command = Command::ImportTable;
  options.database = database;
  options.replace = (data[0] & 1) != 0;
  options.importFile =
      ScratchFile("table.tsv", std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  ConsoleDialogs dialogs("fuzz: ");
  const AppContext context = ProgramContext(dialogs);
  const InstalledContext installed(context);
  try {
    const int status = RunImportTable(options, context, dialogs);
    Check(status == 0 || status == 1);
  } catch (const ConvertError&) {
    // a problem the command reports, as main would show it
  } catch (const AppError&) {
  }
  sqlite::Database db(sqlite::LoadApi(SqliteLibraryIn(bin)), database, 0,
                      sqlite::OpenMode::ReadOnly);
  Check(Scalar(db, "select count(*) = count(distinct itm_HebrSign) from Items") == "1");
  return 0;
}
