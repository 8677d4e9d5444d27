// A writer killed in the middle of a transaction, as a crash or a SIGKILL
// ends one: it changes every Items row and adds many more, enough that
// SQLite has to put changed pages into the database file before the
// commit, and then dies with SIGKILL. What it leaves is a hot journal
// beside a database file that holds half a transaction.
//
//   killed_writer SQLITE_LIBRARY DATABASE
#include <csignal>
#include <iostream>

#include "sqlite/database.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: killed_writer SQLITE_LIBRARY DATABASE\n";
    return 2;
  }
  try {
    sqlite::Database db(sqlite::LoadApi(argv[1]), argv[2], 0);
    db.Exec(
        "pragma cache_size = 2; begin immediate; "
        "update Items set itm_PhoneticSign = 'lost'; "
        "insert into Items (_id, pkey, itm_HebrSign, itm_PhoneticSign) "
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000) "
        "select 100000 + i, 'lost' || i, hex(randomblob(100)), 'lost' from n");
    std::raise(SIGKILL);  // while the connection is open: closing it would roll back
  } catch (const std::exception& error) {
    std::cerr << "killed_writer: " << error.what() << '\n';
  }
  return 1;
}
