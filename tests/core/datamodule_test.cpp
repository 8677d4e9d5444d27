/*
 * Tests TDatModMain, which opens the program's queries over one SQLite file, writes each posted
 * change straight to that file and hands out keys. Through the DataModuleTest fixture, Module()
 * gives an opened module, Probe() reads and writes the same file as another program would, and
 * dialogs_ records every message the module shows. The cases cover open order, row order,
 * write-through posts, edits and deletes that meet rows another program changed or removed, and
 * locked or refusing databases. They also cover the SleutelWaarden counters that give ids in steps
 * of ten and the 23-character clock keys in pkey.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "common/globals.h"
#include "mapping/items_writer.h"
#include "platform/app_error.h"
#include "platform/local_clock.h"
#include "support/database_fixture.h"
#include "support/system_reason.h"

namespace {

using dataset::Query;
using dataset::State;

TEST_F(DataModuleTest, InitTablesOpensTenQueriesInOrder) {
  TDatModMain module(DbPath(), context_);
  std::vector<std::string> opened;
  // The hook records each open. SQLQrySettings gets a hook too but must stay closed, so ten of the
  // eleven queries are named.
  for (Query* query : {&module.SQLQrySleutels, &module.SQLQrySubjects, &module.SQLQryList_Subjects,
                       &module.SQLQryLst_FileTypes, &module.SQLQryLst_ItemTypes,
                       &module.SQLQryLookUps, &module.SQLQryLookUpItems, &module.SQLQryItems,
                       &module.SQLQryLanguages, &module.SQLQryTT_tbla_tblb, &module.SQLQrySettings})
    query->AfterOpen = [&](Query& q) { opened.push_back(q.Name()); };
  module.InitTables();
  EXPECT_EQ(opened, (std::vector<std::string>{
                        "SQLQrySubjects", "SQLQryList_Subjects", "SQLQryItems", "SQLQryLanguages",
                        "SQLQryTT_tbla_tblb", "SQLQryLst_FileTypes", "SQLQryLst_ItemTypes",
                        "SQLQryLookUps", "SQLQryLookUpItems", "SQLQrySleutels"}));
  // The lookup items query is open even with no rows in it.
  EXPECT_TRUE(module.SQLQryLookUpItems.Active());
  EXPECT_EQ(module.SQLQryLookUpItems.RecordCount(), 0);
  EXPECT_FALSE(module.SQLQrySettings.Active());
  // No dialog was shown, so none of the opens failed.
  EXPECT_TRUE(dialogs_.shown.empty());
}

// The Items rows come by sign, then by title as the query shows it (a title
// another program stored as a blob too), ties in the order they were
// stored; SQLite reads them so through the template's index, sorting nothing
// itself, and in the same order without it.
TEST_F(DataModuleTest, ItemsComeInTheShownOrderThroughTheSignTitleIndex) {
  std::string rows = "insert into Items (_id, pkey, itm_HebrSign, itm_Title) values ";
  const char* titles[] = {"NULL", "''", "'x'", "X'78'", "'X'", "'\xC3\xA9'", "5"};
  // ((i * 37) % 60 + 1) * 10 visits every id from 10 to 600 exactly once, because 37 and 60 share
  // no factor, but out of order: i = 1 gives 380. Every fifth row has a NULL sign, the rest
  // alternate 'b' and 'a', and titles cycle through seven kinds, among them NULL, a blob and an
  // integer.
  for (int i = 0; i < 60; ++i)
    rows += std::string(i ? ", (" : "(") + std::to_string(((i * 37) % 60 + 1) * 10) + ", 'k" +
            std::to_string(i) + "', " +
            (i % 5 ? "'" + std::string(i % 2 ? "b" : "a") + "'" : "NULL") + ", " + titles[i % 7] +
            ")";
  Probe().Exec(rows);
  // The expected order comes from SQLite itself, with the title cast the way the query shows it.
  const std::string shownOrder =
      "select _id from Items order by itm_HebrSign, cast(itm_Title as varchar(254)), _id";
  const auto expected = Probe().Rows(shownOrder);
  for (const bool indexed : {true, false}) {
    SCOPED_TRACE(indexed);
    // The index is dropped only on the second pass, before a new module reads the file.
    if (!indexed) Probe().Exec("drop index Items_sign_title");
    TDatModMain module(DbPath(), context_);
    module.InitTables();
    std::vector<std::vector<std::string>> ids;
    ids.reserve(size_t(module.SQLQryItems.RecordCount()));
    for (int row = 0; row < module.SQLQryItems.RecordCount(); ++row)
      ids.push_back({dataset::ValueText(module.SQLQryItems.RowValue(row, 0))});
    EXPECT_EQ(ids, expected);
    std::string plan;
    for (const auto& step : Probe().Rows("explain query plan " + module.SQLQryItems.Sql()))
      plan += step.back() + ";";
    // With the index, SQLite reads rows already in order and needs no temporary sort. Without it,
    // the plan must show one.
    EXPECT_EQ(plan.find("TEMP B-TREE") == std::string::npos, indexed) << plan;
  }
}

TEST_F(DataModuleTest, SubjectListHoldsTheNoneRowInByteOrder) {
  SqlProbe(DbPath()).Exec(
      "insert into Subjects (_id, subj_Title) values (10, 'alpha'), (20, 'Zeta'), (30, '1st')");
  TDatModMain& module = Module();
  std::vector<std::string> titles;
  for (module.SQLQryList_Subjects.First(); !module.SQLQryList_Subjects.Eof();
       module.SQLQryList_Subjects.Next())
    titles.push_back(module.SQLQryList_Subjects.FieldByName("subj_Title").AsString());
  // Titles come in byte order: '1' (0x31), 'Z' (0x5A), '[' (0x5B), then 'a' (0x61). So the
  // "[none]" row lands between upper and lower case.
  EXPECT_EQ(titles, (std::vector<std::string>{"1st", "Zeta", "[none]", "alpha"}));
  // The "[none]" row is the list's own, with _id 0, not a stored subject.
  EXPECT_TRUE(module.SQLQryList_Subjects.Locate("subj_Title", std::string("[none]")));
  EXPECT_EQ(module.SQLQryList_Subjects.FieldByName("_id").AsInteger(), 0);
}

TEST_F(DataModuleTest, FileWithoutTheTablesFailsInInitTables) {
  // Without Items, InitTables fails partway. A query opened before Items stays open; the later
  // ones stay closed.
  SqlProbe(DbPath()).Exec("drop table Items");
  TDatModMain module(DbPath(), context_);
  EXPECT_THROW(module.InitTables(), AppError);
  EXPECT_TRUE(module.SQLQryList_Subjects.Active());
  EXPECT_FALSE(module.SQLQryItems.Active());
  EXPECT_FALSE(module.SQLQrySleutels.Active());
}

// Each module writes the database it was handed, so that two can be open
// in one process, each counting its own keys.
TEST_F(DataModuleTest, EachModuleWritesTheDatabaseItWasHanded) {
  // A second copy of the template, so each module has its own file and its own counter.
  const std::string other = dir_ / "other.db";
  ASSERT_TRUE(platform::RealFiles().CopyFileOverwrite(TemplateDatabase(), other));
  TDatModMain first(DbPath(), context_);
  TDatModMain second(other, context_);
  for (const auto& [module, signs] :
       {std::pair<TDatModMain*, std::vector<std::string>>{&first, {"\xD7\x90"}},
        {&second, {"\xD7\x91", "\xD7\x92"}}}) {
    module->InitTables();
    for (const std::string& sign : signs) {
      module->SQLQryItems.Append();
      module->SQLQryItemsitm_HebrSign.SetAsString(sign);
      module->SQLQryItems.Post();
    }
  }
  EXPECT_EQ(StoredSigns(DbPath()), (std::vector<std::string>{"\xD7\x90"}));
  EXPECT_EQ(StoredSigns(other), (std::vector<std::string>{"\xD7\x91", "\xD7\x92"}));
  // The second module's counter gave 10 and 20 in its own file, unaffected by the first module's
  // 10.
  EXPECT_EQ(SqlProbe(other).Value("select max(_id) from Items"), "20");
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(DataModuleTest, PostedItemIsCommittedToTheFileWhenPostReturns) {
  TDatModMain& module = Module();
  module.SQLQryItems.Insert();
  module.SQLQryItemsitm_HebrSign.SetAsString("\xD7\x90");
  module.SQLQryItemsitm_PhoneticSign.SetAsString("a");
  module.SQLQryItems.Post();
  // Another connection sees the row as soon as Post returns, so the post committed.
  EXPECT_EQ(Probe().Rows("select _id, itm_HebrSign, itm_PhoneticSign from Items"),
            (std::vector<std::vector<std::string>>{{"10", "\xD7\x90", "a"}}));
  // The new row is at index 0, and the query is back to browsing.
  EXPECT_EQ(module.SQLQryItems.RecNo(), 0);
  EXPECT_EQ(module.SQLQryItems.GetState(), State::Browse);
  module.SQLQryItems.Edit();
  module.SQLQryItemsitm_PhoneticSign.SetAsString("aa");
  module.SQLQryItems.Post();
  EXPECT_EQ(Probe().Value("select itm_PhoneticSign from Items"), "aa");
  module.SQLQryItems.Delete();
  EXPECT_EQ(Probe().Value("select count(*) from Items"), "0");
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(DataModuleTest, ExecuteCmndsReportsAFailureOnceAndRecovers) {
  TDatModMain& module = Module();
  // The failure returns false and shows one message carrying SQLite's error text.
  EXPECT_FALSE(module.ExecuteCmnds("create tabel Oops (x)"));
  EXPECT_EQ(dialogs_.Messages(),
            (std::vector<std::string>{"Something went wrong executing a sql command\r\n"
                                      "near \"tabel\": syntax error"}));
  // A later command works and adds no message.
  EXPECT_TRUE(module.ExecuteCmnds("create table Fine (x INTEGER)"));
  EXPECT_EQ(dialogs_.Messages().size(), 1u);
  EXPECT_EQ(Probe().Value("select count(*) from sqlite_master where name = 'Fine'"), "1");
}

TEST_F(DataModuleTest, SetToEditInsertsOnEmptyAndRefusesWhenAlreadyEditing) {
  TDatModMain& module = Module();
  // On an empty query, SetToEdit starts an insert.
  EXPECT_TRUE(module.SetToEdit(module.SQLQryItems));
  EXPECT_EQ(module.SQLQryItems.GetState(), State::Insert);
  // While the query is already inserting, it refuses with false.
  EXPECT_FALSE(module.SetToEdit(module.SQLQryItems));
  module.SQLQryItems.Post();
  // After the post there is a row, so it edits that row.
  EXPECT_TRUE(module.SetToEdit(module.SQLQryItems));
  EXPECT_EQ(module.SQLQryItems.GetState(), State::Edit);
  EXPECT_THROW(module.SetToEdit(module.SQLQrySettings), AppError);  // not open
}

TEST_F(DataModuleTest, MissingLibraryIsReportedAndTheTablesThenFail) {
  TempDir emptyExeDir;
  // A context whose exe folder lacks the SQLite library file named by cns_PathToSqliteDll.
  TestContext elsewhere(dialogs_);
  elsewhere.paths.exeDir = emptyExeDir.Path();
  TDatModMain module(DbPath(), elsewhere);
  // The constructor shows exactly one dialog, naming the path and the system's reason.
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  const std::string expectedStart =
      "error: Can not load SQLite client library \"" + (emptyExeDir / cns_PathToSqliteDll) + "\". ";
  EXPECT_TRUE(dialogs_.shown[0].starts_with(expectedStart)) << dialogs_.shown[0];
  EXPECT_NE(dialogs_.shown[0].find(LibraryNotFoundReason()), std::string::npos)
      << dialogs_.shown[0];
  // Later calls still fail: InitTables by throwing, ExecuteCmnds by returning false with its own
  // message.
  EXPECT_THROW(module.InitTables(), AppError);
  EXPECT_FALSE(module.ExecuteCmnds("create table X (y)"));
  EXPECT_TRUE(
      dialogs_.shown.back().starts_with("message: Something went wrong executing a sql command\r\n"
                                        "Can not load SQLite client library"))
      << dialogs_.shown.back();
}

TEST_F(DataModuleTest, RefusedWriteIsReportedKeptAndWrittenLater) {
  TDatModMain& module = Module();
  Probe().Exec(
      "create trigger not_now before insert on Items "
      "begin select raise(abort, 'not now'); end");  // the database refuses for a while
  module.SQLQryItems.Insert();
  module.SQLQryItemsitm_HebrSign.SetAsString("x");
  // The failed post shows the trigger's text and keeps the row as a pending change.
  module.SQLQryItems.Post();
  EXPECT_EQ(dialogs_.Messages(),
            (std::vector<std::string>{"Failde to update the table\r\nnot now"}));
  EXPECT_EQ(module.SQLQryItems.PendingChanges().size(), 1u);
  Probe().Exec("drop trigger not_now");
  module.SQLQryItems.Append();
  module.SQLQryItemsitm_HebrSign.SetAsString("y");
  module.SQLQryItems.Post();  // writes both
  // Writing both rows adds no new message.
  EXPECT_EQ(dialogs_.Messages().size(), 1u);
  EXPECT_EQ(Probe().Rows("select itm_HebrSign from Items order by _id"),
            (std::vector<std::vector<std::string>>{{"x"}, {"y"}}));
}

TEST_F(DataModuleTest, APostNeverRevertsWhatAnotherProgramSaved) {
  Probe().Exec(
      "insert into Items (_id, pkey, itm_HebrSign, itm_PhoneticSign) values "
      "(10, 'k1', 'a', 'x'), (20, 'k2', 'b', 'y')");
  TDatModMain& module = Module();
  Query& items = module.SQLQryItems;
  ASSERT_TRUE(items.Locate("itm_HebrSign", std::string("b")));
  // Another program changes itm_PhoneticSign after the query read row 20.
  Probe().Exec("update Items set itm_PhoneticSign = 'FROM_A' where _id = 20");
  items.Edit();
  items.FieldByName("itm_Nm").SetAsString("1488");  // another column than theirs
  // Only itm_Nm differs from what was read, so the post writes that column and leaves theirs as
  // stored.
  items.Post();
  EXPECT_EQ(Probe().Rows("select itm_PhoneticSign, itm_Nm from Items where _id = 20"),
            (std::vector<std::vector<std::string>>{{"FROM_A", "1488"}}));
  EXPECT_EQ(module.SQLQryItemsitm_PhoneticSign.AsString(), "FROM_A");  // theirs shows too
  EXPECT_TRUE(dialogs_.shown.empty());

  Probe().Exec("update Items set itm_PhoneticSign = 'AGAIN' where _id = 20");
  items.Edit();
  module.SQLQryItemsitm_PhoneticSign.SetAsString("FROM_B");  // the same column as theirs
  // Both sides changed itm_PhoneticSign. FinishEditing returns false and writes nothing, leaving
  // the query editing with the user's value and no pending change.
  EXPECT_FALSE(module.FinishEditing(items));
  EXPECT_EQ(dialogs_.Messages(),
            (std::vector<std::string>{
                "Failde to update the table\r\nRow \"b\" of Items was changed by another program "
                "after it was read: itm_PhoneticSign now holds \"AGAIN\". This change was not "
                "saved; it is kept in the row: post it again to write it over that program's, or "
                "cancel it (Escape) to keep that program's."}));
  EXPECT_EQ(Probe().Value("select itm_PhoneticSign from Items where _id = 20"), "AGAIN");
  EXPECT_EQ(items.GetState(), dataset::State::Edit);  // the user's value, kept to decide on
  EXPECT_EQ(module.SQLQryItemsitm_PhoneticSign.AsString(), "FROM_B");
  // The query is still on row "b", at index 1.
  EXPECT_EQ(items.RecNo(), 1);
  EXPECT_TRUE(items.PendingChanges().empty());
  items.Cancel();  // theirs is taken
  EXPECT_EQ(module.SQLQryItemsitm_PhoneticSign.AsString(), "AGAIN");
  // Cancel restored the file's value, so there is nothing to write.
  EXPECT_TRUE(module.FinishEditing(items));  // nothing left to write
  Probe().Exec("update Items set itm_PhoneticSign = 'THIRD' where _id = 20");
  items.Edit();
  module.SQLQryItemsitm_PhoneticSign.SetAsString("FROM_B");
  // The first FinishEditing after another program's change meets the conflict. The second, with no
  // new change in the file, writes over it.
  EXPECT_FALSE(module.FinishEditing(items));
  EXPECT_TRUE(module.FinishEditing(items));  // posted again: written over theirs, knowingly
  EXPECT_EQ(Probe().Value("select itm_PhoneticSign from Items where _id = 20"), "FROM_B");
  // One message per conflict: two so far.
  EXPECT_EQ(dialogs_.Messages().size(), 2u);

  // The row is removed under the query. The post reports it, and the row drops from the query,
  // leaving one.
  Probe().Exec("delete from Items where _id = 20");
  items.Edit();
  items.FieldByName("itm_Title").SetAsString("t");
  items.Post();
  EXPECT_EQ(dialogs_.Messages().back(),
            "Failde to update the table\r\nRow \"b\" of Items was deleted by another program "
            "after it was read: this change was not saved.");
  EXPECT_EQ(items.RecordCount(), 1);
  EXPECT_EQ(Probe().Rows("select _id, itm_PhoneticSign from Items"),
            (std::vector<std::vector<std::string>>{{"10", "x"}}));
}

TEST_F(DataModuleTest, ADeleteNeverLosesWhatAnotherProgramSaved) {
  Probe().Exec(
      "insert into Items (_id, pkey, itm_HebrSign, itm_PhoneticSign) values "
      "(10, 'k1', 'a', 'x'), (20, 'k2', 'b', 'y'), (30, 'k3', 'c', 'z')");
  TDatModMain& module = Module();
  Query& items = module.SQLQryItems;
  ASSERT_TRUE(items.Locate("itm_HebrSign", std::string("b")));
  // Another program changes a column the user never touched. The delete still refuses, because the
  // row differs from what was read.
  Probe().Exec("update Items set itm_Notes = 'theirs' where _id = 20");
  items.Delete();
  EXPECT_EQ(dialogs_.Messages(),
            (std::vector<std::string>{
                "Failde to update the table\r\nRow \"b\" of Items was changed by another program "
                "after it was read: it was not deleted; the row now shows what the file holds."}));
  // All three rows remain, and the query reloads "b" with the file's values.
  EXPECT_EQ(Probe().Value("select count(*) from Items"), "3");
  ASSERT_EQ(items.RecordCount(), 3);
  EXPECT_EQ(module.SQLQryItemsitm_HebrSign.AsString(), "c");  // the row the delete moved to
  ASSERT_TRUE(items.Locate("itm_HebrSign", std::string("b")));
  EXPECT_EQ(items.RecNo(), 1);
  EXPECT_EQ(items.FieldByName("itm_Notes").AsString(), "theirs");
}

TEST_F(DataModuleTest, AFailedCommitLeavesNoRolledBackRowIdInMemory) {
  TDatModMain& module = Module();
  SqlProbe reader(DbPath());
  // A read transaction stays open on another connection, so the module's write of a new counter
  // row cannot commit.
  reader.Exec("begin");
  reader.Value("select count(*) from SleutelWaarden");  // holds the file while it reads
  module.SQLQryItems.Append();                          // the new counter row cannot be committed
  EXPECT_EQ(dialogs_.Messages(),
            (std::vector<std::string>{"Failde to update the table\r\ndatabase is locked"}));
  // The counter row is in memory without a rowid, with its insert still pending.
  ASSERT_TRUE(module.SQLQrySleutels.Locate("NmTabel", std::string("SQLQryItems")));
  EXPECT_TRUE(module.SQLQrySleutels.FieldByName("_id").IsNull());
  EXPECT_EQ(module.SQLQrySleutels.PendingChangesText(),
            (std::vector<std::string>{"insert LtsteWrde=10 NmTabel=\"SQLQryItems\""}));
  reader.Exec("commit");
  module.SQLQryItems.Cancel();
  // Another program takes rowid 1 of SleutelWaarden before the pending insert is written.
  Probe().Exec("insert into SleutelWaarden (LtsteWrde, NmTabel) values (500, 'Elsewhere')");
  // Now the pending counter row is written. It gets rowid 2, not a rolled-back one, and the
  // counter goes on from 10 to 20.
  module.SQLQryItems.Append();
  EXPECT_EQ(module.SQLQryItems.FieldByName("_id").AsInteger(), 20);
  EXPECT_EQ(Probe().Rows("select _id, NmTabel, LtsteWrde from SleutelWaarden order by _id"),
            (std::vector<std::vector<std::string>>{{"1", "Elsewhere", "500"},
                                                   {"2", "SQLQryItems", "20"}}));
  ASSERT_TRUE(module.SQLQrySleutels.Locate("NmTabel", std::string("SQLQryItems")));
  EXPECT_EQ(module.SQLQrySleutels.FieldByName("_id").AsInteger(), 2);
  EXPECT_EQ(dialogs_.Messages().size(), 1u);
}

TEST_F(DataModuleTest, ANewRowWhoseClockKeyAnotherProgramTookGetsTheNextOne) {
  TDatModMain& module = Module();
  // Insert stamps pkey from the clock at once.
  module.SQLQryItems.Insert();
  module.SQLQryItemsitm_HebrSign.SetAsString("x");
  const std::string key = module.SQLQryItems.FieldByName("pkey").AsString();
  // Another program stores a row with that same pkey before the post.
  Probe().Exec("insert into Items (_id, pkey, itm_HebrSign) values (999, '" + key + "', 'theirs')");
  module.SQLQryItems.Post();
  const std::string written = Probe().Value("select pkey from Items where itm_HebrSign = 'x'");
  // The post takes a later key of the same 23 characters and also shows it in the query.
  EXPECT_GT(written, key);
  EXPECT_EQ(written.size(), 23u);
  EXPECT_EQ(module.SQLQryItems.FieldByName("pkey").AsString(), written);
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(DataModuleTest, DatabaseLockedByAnotherProgramIsWaitedForThenReported) {
  Probe().Exec("insert into Items (_id, pkey, itm_HebrSign) values (1000, 'k1', 'a')");
  TDatModMain& module = Module();
  SqlProbe other(DbPath());
  // Holds the write lock, so the module's post must wait.
  other.Exec("begin immediate");  // another program is writing
  module.SQLQryItems.Edit();
  module.SQLQryItemsitm_PhoneticSign.SetAsString("x");
  const auto started = std::chrono::steady_clock::now();
  module.SQLQryItems.Post();
  // The post waits at least the connection's busy timeout before giving up.
  EXPECT_GE(std::chrono::steady_clock::now() - started,
            std::chrono::milliseconds(dataset::Connection::kBusyTimeoutMs));
  EXPECT_EQ(dialogs_.Messages(),
            (std::vector<std::string>{"Failde to update the table\r\ndatabase is locked"}));
  // The refused change stays pending.
  EXPECT_EQ(module.SQLQryItems.PendingChanges().size(), 1u);
  other.Exec("commit");
  module.SQLQryItems.Edit();
  module.SQLQryItems.FieldByName("itm_Title").SetAsString("t");
  // This post writes the pending change together with the new one, with no new message.
  module.SQLQryItems.Post();
  EXPECT_EQ(Probe().Rows("select itm_PhoneticSign, itm_Title from Items"),
            (std::vector<std::vector<std::string>>{{"x", "t"}}));
  EXPECT_EQ(dialogs_.Messages().size(), 1u);
}

TEST_F(DataModuleTest, SubjectDeleteIsWrittenWithoutRefreshingTheList) {
  TDatModMain& module = Module();
  module.SQLQrySubjects.Insert();
  module.SQLQrySubjects.FieldByName("subj_Title").SetAsString("Grammar");
  module.SQLQrySubjects.Post();
  EXPECT_EQ(module.SQLQryList_Subjects.RecordCount(), 2);  // a post refreshes the list
  // The delete is written at once but leaves the list as it was, so the list still counts 2.
  module.SQLQrySubjects.Delete();
  EXPECT_EQ(Probe().Value("select count(*) from Subjects"), "0");
  EXPECT_EQ(module.SQLQryList_Subjects.RecordCount(), 2);
}

TEST_F(DataModuleTest, LinkQueryFollowsTheCurrentItem) {
  // Link t1 points at item k2 and language l1. Link t2 points at a language key that no Languages
  // row holds.
  Probe().Exec(
      "insert into Items (_id, pkey, itm_HebrSign) values (10, 'k1', 'a'), (20, 'k2', 'b');"
      "insert into Languages (_id, pkey, lang_Nm) values (10, 'l1', 'Dutch');"
      "insert into TT_tbla_tblb (_id, pkey, TT_tbla_Fk_tbla, TT_tbla_Fk_tblb, TT_tbla_Nm) values "
      "(10, 't1', 'k2', 'l1', 'link'), (20, 't2', 'k2', 'gone', 'orphan')");
  TDatModMain& module = Module();
  // The first item, 'a', has no links.
  EXPECT_EQ(module.SQLQryTT_tbla_tblb.RecordCount(), 0);
  // Moving to 'b' reloads the link query for that item.
  ASSERT_TRUE(module.SQLQryItems.Locate("itm_HebrSign", std::string("b")));
  ASSERT_EQ(module.SQLQryTT_tbla_tblb.RecordCount(), 1);  // the orphan has no language
  EXPECT_EQ(module.SQLQryTT_tbla_tblb.FieldByName("lang_Nm").AsString(), "Dutch");
  module.SQLQryTT_tbla_tblb.Edit();
  module.SQLQryTT_tbla_tblb.FieldByName("TT_tbla_Nm").SetAsString("renamed");
  module.SQLQryTT_tbla_tblb.Post();
  EXPECT_EQ(Probe().Value("select TT_tbla_Nm from TT_tbla_tblb where pkey = 't1'"), "renamed");
  module.SQLQryItems.First();
  // The item row goes, but its link rows remain.
  module.SQLQryItems.Delete();  // an item's links stay
  EXPECT_EQ(Probe().Value("select count(*) from TT_tbla_tblb"), "2");
}

// Every row of the Items query, each value with its kind, as it holds them.
std::vector<std::vector<std::string>> ItemsShown(TDatModMain& module) {
  // Each value is prefixed with its kind, so integer 5 and text '5', or NULL and empty text, do
  // not compare equal. Any kind other than NULL or integer counts as text.
  Query& items = module.SQLQryItems;
  std::vector<std::vector<std::string>> rows;
  for (int recNo = 0; recNo < items.RecordCount(); ++recNo) {
    std::vector<std::string>& row = rows.emplace_back();
    for (size_t field = 0; field < items.Fields().size(); ++field) {
      const dataset::Value& value = items.RowValue(recNo, int(field));
      const char* kind = dataset::IsNull(value)                        ? "NULL"
                         : std::holds_alternative<std::int64_t>(value) ? "integer "
                                                                       : "text ";
      row.push_back(kind);
      row.back().append(dataset::ValueText(value));
    }
  }
  return rows;
}

// Rows stored since the query was read stand where a reload puts them (by
// sign, then title: NULL first, then by their bytes), each value as a reload
// reads it, and the current row stays the same row.
TEST_F(DataModuleTest, RowsStoredSinceTheReadAreShownWhereAReloadPutsThem) {
  Probe().Exec(
      "insert into Items (_id, pkey, itm_HebrSign, itm_Title) values "
      "(10, 'k1', 'b', NULL), (20, 'k2', 'd', 'x'), (30, 'k3', 'f', NULL)");
  TDatModMain& module = Module();
  // Row 20 is made current; the highest id shown is 30.
  ASSERT_TRUE(module.SQLQryItems.Locate("_id", std::int64_t{20}));
  const std::int64_t highest = module.HighestItemIdShown();
  EXPECT_EQ(highest, 30);
  // The new rows span NULL, empty and other renderings, NULL, integer and text titles, and a NULL
  // sign.
  Probe().Exec(
      "insert into Items (_id, pkey, itm_Fk_Subj, itm_HebrSign, itm_PhoneticSign, itm_Title, "
      "itm_YNShow) values (40, 'k4', 0, 'a', 'r', NULL, 1), (50, 'k5', 0, 'd', NULL, 'a', NULL), "
      "(60, 'k6', 0, 'd', '', NULL, 0), (70, 'k7', 0, 'd', 'r', 'y', 2), "
      "(80, 'k8', 0, 'g', 'r', 5, 3), (90, 'k9', 0, 'c', 'r', '10', NULL), "
      "(100, 'k10', 0, NULL, NULL, NULL, NULL), (110, 'k11', 0, 'f', '\xD7', '9', NULL), "
      "(120, 'k12', 0, '\xD7\x90', 'r', NULL, NULL)");
  // Only rows with _id above 30 are merged in.
  module.ShowItemsAbove(highest);
  const auto added = ItemsShown(module);
  EXPECT_EQ(module.SQLQryItems.FieldByName("_id").AsInteger(), 20);
  // A full reload must give the same rows, kinds and order as the merge.
  module.RefrSqlQry(module.SQLQryItems);
  EXPECT_EQ(added, ItemsShown(module));
  // Three rows read before and nine added.
  EXPECT_EQ(added.size(), 12U);
}

TEST_F(DataModuleTest, RowsStoredSinceAnEmptyReadShowTheFirstAsCurrent) {
  TDatModMain& module = Module();
  ASSERT_EQ(module.SQLQryItems.RecordCount(), 0);
  const std::int64_t highest = module.HighestItemIdShown();
  Probe().Exec(
      "insert into Items (_id, pkey, itm_HebrSign) values (10, 'k1', 'b'), (20, 'k2', 'a')");
  module.ShowItemsAbove(highest);
  // The merged rows sort 'a' before 'b', and the first becomes current.
  EXPECT_EQ(module.SQLQryItems.RecNo(), 0);
  EXPECT_EQ(module.SQLQryItems.FieldByName("itm_HebrSign").AsString(), "a");
  EXPECT_FALSE(module.SQLQryItems.Eof());
  EXPECT_EQ(ItemsShown(module).size(), 2U);
}

// ------------------------------------------------------------------ keys

using KeyTest = DataModuleTest;

TEST_F(KeyTest, CountersHandOutTensThatGoOnAfterARestart) {
  TDatModMain* module = &Module();
  for (const char* sign : {"a", "b"}) {
    module->SQLQryItems.Insert();
    module->SQLQryItemsitm_HebrSign.SetAsString(sign);
    module->SQLQryItems.Post();
  }
  // Two posts used 10 and 20; the counter row holds the last id given.
  EXPECT_EQ(Probe().Rows("select NmTabel, LtsteWrde from SleutelWaarden"),
            (std::vector<std::vector<std::string>>{{"SQLQryItems", "20"}}));
  // EndRun ends this module. Module() then makes a new one, which reads the stored counter.
  EndRun();
  module = &Module();
  module->SQLQryItems.Insert();
  EXPECT_EQ(module->SQLQryItems.FieldByName("_id").AsInteger(), 30);
  module->SQLQryItems.Cancel();
  module->SQLQryItems.Insert();  // the cancelled 30 is not handed out again
  EXPECT_EQ(module->SQLQryItems.FieldByName("_id").AsInteger(), 40);
  // The counter holds 40 after the second Insert, before any post, so an id is used up once handed
  // out.
  EXPECT_EQ(Probe().Value("select LtsteWrde from SleutelWaarden"), "40");
}

TEST_F(KeyTest, NewItemCarriesPlaceholderSubjectAndClockKey) {
  TDatModMain& module = Module();
  module.SQLQryItems.Insert();
  // A new item's rendering starts as the "%" placeholder that collection leaves in place.
  EXPECT_EQ(module.SQLQryItemsitm_PhoneticSign.AsString(), "%");
  EXPECT_EQ(module.SQLQryItems.FieldByName("itm_Fk_Subj").AsInteger(), 0);
  EXPECT_EQ(module.SQLQryItems.FieldByName("pkey").AsString().size(), 23u);
  EXPECT_TRUE(module.SQLQryItems.FieldByName("tblapkey").IsNull());
}

// The window's posts and the writers on the module stamp `pkey` alike from
// the clock of the module's context, each key later than the one before.
TEST_F(KeyTest, KeysComeFromTheClockOfTheModulesContext) {
  TestContext stopped(dialogs_);
  // The context's clock is stopped at one instant.
  stopped.SetClock([] { return platform::LocalDateTime{2001, 2, 3, 4, 5, 6, 7}; });
  TDatModMain module(DbPath(), stopped);
  module.InitTables();
  module.SQLQryItems.Append();
  module.SQLQryItemsitm_HebrSign.SetAsString("\xD7\x90");
  module.SQLQryItems.Post();
  {
    // A writer on the same module collects one more sign; both of its callbacks do nothing.
    mapping::ItemsWriter writer(module, {[](std::string_view) {}, [](const std::string&) {}});
    writer.Collect("\xD7\x91");
  }
  // Both keys share the clock's second, and the last three digits go from 007 to 008. So a stopped
  // clock still gives rising keys.
  const std::string second = "2001-02-03 04" + platform::TimeSeparator() + "05" +
                             platform::TimeSeparator() + "06" + platform::TimeSeparator();
  EXPECT_EQ(Probe().Rows("select itm_HebrSign, pkey from Items order by _id"),
            (std::vector<std::vector<std::string>>{{"\xD7\x90", second + "007"},
                                                   {"\xD7\x91", second + "008"}}));
}

TEST_F(KeyTest, EachQueryDrawsFromItsOwnCounterName) {
  // A counter row named "subjects" in lowercase.
  Probe().Exec("insert into SleutelWaarden (LtsteWrde, NmTabel) values (500, 'subjects')");
  TDatModMain& module = Module();
  module.SQLQrySubjects.Insert();
  EXPECT_EQ(module.SQLQrySubjects.FieldByName("_id").AsInteger(),
            10);  // "subjects" is another counter
  module.SQLQrySubjects.Post();
  // InitTables leaves SQLQrySettings closed, so it is opened here.
  module.SQLQrySettings.Open();
  module.SQLQrySettings.Insert();
  EXPECT_EQ(module.SQLQrySettings.FieldByName("_id").AsInteger(), 10);
  // Settings rows have no pkey field.
  EXPECT_EQ(module.SQLQrySettings.FindField("pkey"), nullptr);
  module.SQLQrySettings.Post();
  module.SQLQryLanguages.Insert();
  module.SQLQryLanguages.FieldByName("lang_Nm").SetAsString("Dutch");
  module.SQLQryLanguages.Post();
  // The lowercase "subjects" row stays at 500, while Subjects, SQLQrySettings and SQLQryLanguages
  // each got a counter row of their own, starting at 10.
  EXPECT_EQ(Probe().Rows("select NmTabel, LtsteWrde from SleutelWaarden order by _id"),
            (std::vector<std::vector<std::string>>{{"subjects", "500"},
                                                   {"Subjects", "10"},
                                                   {"SQLQrySettings", "10"},
                                                   {"SQLQryLanguages", "10"}}));
  EXPECT_EQ(Probe().Value("select length(pkey) from Languages"), "23");
}

TEST_F(KeyTest, NewLinkJoinsTheCurrentItemAndLanguage) {
  Probe().Exec(
      "insert into Items (_id, pkey, itm_HebrSign) values (10, 'item-key', 'a');"
      "insert into Languages (_id, pkey, lang_Nm) values (10, 'lang-key', 'Dutch')");
  TDatModMain& module = Module();
  module.SQLQryTT_tbla_tblb.Insert();
  // A new link copies the pkey of the current item and of the current language.
  EXPECT_EQ(module.SQLQryTT_tbla_tblb.FieldByName("TT_tbla_Fk_tbla").AsString(), "item-key");
  EXPECT_EQ(module.SQLQryTT_tbla_tblb.FieldByName("TT_tbla_Fk_tblb").AsString(), "lang-key");
  module.SQLQryTT_tbla_tblb.Post();
  EXPECT_EQ(Probe().Rows("select _id, TT_tbla_Fk_tbla, TT_tbla_Fk_tblb from TT_tbla_tblb"),
            (std::vector<std::vector<std::string>>{{"10", "item-key", "lang-key"}}));
}

TEST_F(KeyTest, LookupEntriesNumberOnFromTheHighestSeen) {
  Probe().Exec(
      "insert into LookUps (_id, lkup_LookUpCd, lkup_Nm, lkup_Code) values (10, 10, 'A types', "
      "'AT'),"
      " (20, 20, 'B files', 'BF');"
      "insert into LookUpItems (_id, lupI_Fk_LookUpCd, lupI_TextVal, lupI_VlgNr) values "
      "(1, 10, 'x', 40), (2, 10, 'y', 20), (3, 20, 'z', 70)");
  TDatModMain& module = Module();
  // Opening the items of lookup 10 records 40, its highest lupI_VlgNr.
  module.ResetDetailDs(module.SQLQryLookUpItems, "LkUpId", 10);
  EXPECT_EQ(module.mHighSerial_Lkup, 40);
  for (int expected : {50, 60}) {
    module.SQLQryLookUpItems.Append();
    EXPECT_EQ(module.SQLQryLookUpItems.FieldByName("lupI_VlgNr").AsInteger(), expected);
    EXPECT_EQ(module.SQLQryLookUpItems.FieldByName("lupI_Fk_LookUpCd").AsInteger(), 10);
    EXPECT_EQ(module.SQLQryLookUpItems.FieldByName("lupI_Code").AsString(), "AT");
    module.SQLQryLookUpItems.Post();
  }
  EXPECT_EQ(module.SQLQryLst_ItemTypes.RecordCount(), 4);  // the fixed lists were refreshed
  // Moving to another lookup resets the count to 0.
  module.SQLQryLookUps.Next();                             // another list: the count starts again
  EXPECT_EQ(module.mHighSerial_Lkup, 0);
  // Lookup 20's highest lupI_VlgNr is 70, so the next is 80.
  module.ResetDetailDs(module.SQLQryLookUpItems, "LkUpId", 20);
  module.SQLQryLookUpItems.Append();
  EXPECT_EQ(module.SQLQryLookUpItems.FieldByName("lupI_VlgNr").AsInteger(), 80);
  EXPECT_EQ(module.SQLQryLookUpItems.FieldByName("lupI_Code").AsString(), "BF");
}

TEST_F(KeyTest, ClockKeysRiseInATightLoopWithoutWaiting) {
  TDatModMain& module = Module();
  std::set<std::string> keys;
  module.SQLQryItems.DisableControls();
  for (int i = 0; i < 150; ++i) {
    module.SQLQryItems.Append();
    keys.insert(module.SQLQryItems.FieldByName("pkey").AsString());
    module.SQLQryItemsitm_HebrSign.SetAsString(std::to_string(i));
    module.SQLQryItems.Post();
  }
  module.SQLQryItems.EnableControls();
  // 150 distinct keys, both in memory and in the file.
  EXPECT_EQ(keys.size(), 150u);
  EXPECT_EQ(Probe().Value("select count(distinct pkey) from Items"), "150");
  // Ids come in tens, so b._id = a._id + 10 pairs each row with the next. No row may have a key
  // that is not later than the one before.
  EXPECT_EQ(
      Probe().Value(
          "select count(*) from Items a join Items b on b._id = a._id + 10 where b.pkey <= a.pkey"),
      "0");
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(KeyTest, CounterGoesOnFromTheFileWhenAnotherProgramRaisedIt) {
  TDatModMain& module = Module();
  module.SQLQryItems.Append();  // creates the counter at 10
  module.SQLQryItems.Cancel();
  // Another program raises the counter in the file.
  Probe().Exec("update SleutelWaarden set LtsteWrde = 15150 where NmTabel = 'SQLQryItems'");
  module.SQLQryItems.Append();
  // The counter is read from the file: 15150 + 10.
  EXPECT_EQ(module.SQLQryItems.FieldByName("_id").AsInteger(), 15160);
  module.SQLQryItems.Cancel();
  Probe().Exec("insert into SleutelWaarden (LtsteWrde, NmTabel) values (70, 'SQLQryLanguages')");
  module.SQLQryLanguages.Append();  // a counter another program created after we read ours
  // 70 + 10, from a counter row this module never read before.
  EXPECT_EQ(module.SQLQryLanguages.FieldByName("_id").AsInteger(), 80);
  module.SQLQryLanguages.Cancel();
  EXPECT_EQ(
      Probe().Rows("select NmTabel, LtsteWrde from SleutelWaarden order by _id"),
      (std::vector<std::vector<std::string>>{{"SQLQryItems", "15160"}, {"SQLQryLanguages", "80"}}));
}

TEST_F(KeyTest, CounterThatWouldPassTheLargestIntegerAddsNothing) {
  Probe().Exec(
      "insert into SleutelWaarden (LtsteWrde, NmTabel) values (2147483630, 'SQLQryItems')");
  TDatModMain& module = Module();
  module.SQLQryItems.Append();
  // 2147483630 + 10 = 2147483640 still fits.
  EXPECT_EQ(module.SQLQryItems.FieldByName("_id").AsInteger(), 2147483640);
  module.SQLQryItems.Cancel();
  try {
    // The next id, 2147483650, would pass 2147483647, so Append throws and adds no row.
    module.SQLQryItems.Append();
    FAIL() << "the counter overflowed";
  } catch (const AppError& error) {
    EXPECT_EQ(std::string(error.what()),
              "The key counter \"SQLQryItems\" has reached its highest value (2147483647); no row "
              "was added.");
  }
  EXPECT_EQ(module.SQLQryItems.GetState(), State::Browse);
  EXPECT_EQ(module.SQLQryItems.RecordCount(), 0);
  // The counter stays at 2147483640.
  EXPECT_EQ(Probe().Value("select LtsteWrde from SleutelWaarden"), "2147483640");
  SqlProbe other(DbPath());
  other.Exec("begin immediate");  // the failed allocation let go of the file
  other.Exec("commit");
}

TEST_F(KeyTest, StoredNumbersThatDoNotFitAreAnErrorNotAnotherNumber) {
  // 5000000000 does not fit a 32-bit field.
  Probe().Exec(
      "insert into SleutelWaarden (LtsteWrde, NmTabel) values (5000000000, 'SQLQryItems')");
  TDatModMain& module = Module();
  ASSERT_TRUE(module.SQLQrySleutels.Locate("NmTabel", std::string("SQLQryItems")));
  try {
    module.SQLQrySleutels.FieldByName("LtsteWrde").AsInteger();
    FAIL() << "no error";
  } catch (const AppError& error) {
    EXPECT_EQ(std::string(error.what()),
              "5000000000 is too large for the 32-bit integer field LtsteWrde");
  }
  // Append reads that counter, so it fails too and adds nothing.
  EXPECT_THROW(module.SQLQryItems.Append(), AppError);
  EXPECT_EQ(module.SQLQryItems.RecordCount(), 0);
}

TEST_F(KeyTest, CollectedSignStoredMeanwhileByAnotherProgramIsNotStoredTwice) {
  Probe().Exec(
      "insert into Items (_id, pkey, itm_HebrSign, itm_PhoneticSign) values (10, 'k', 'a', 'x')");
  TDatModMain& module = Module();
  // Another program stores 'b' after the module read Items.
  Probe().Exec(
      "insert into Items (_id, pkey, itm_HebrSign, itm_PhoneticSign) values (500, 'other', 'b', "
      "'%')");
  for (const char* sign : {"b", "c"}) {
    module.SQLQryItems.Insert();
    module.SQLQryItemsitm_HebrSign.SetAsString(sign);
    // PostCollectedSign returns true only for a row it stored: 'b' is found in the file, 'c' is
    // new.
    EXPECT_EQ(module.PostCollectedSign(), std::string(sign) == "c") << sign;
    EXPECT_EQ(module.SQLQryItemsitm_HebrSign.AsString(), sign);  // its row is the current one
  }
  // 'b' took id 10 from the counter but was not stored, so 'c' has 20. The other program's 'b'
  // keeps 500.
  EXPECT_EQ(Probe().Rows("select itm_HebrSign, _id from Items order by _id"),
            (std::vector<std::vector<std::string>>{{"a", "10"}, {"c", "20"}, {"b", "500"}}));
  // The query now shows all three rows, including the other program's 'b', with nothing pending.
  EXPECT_EQ(module.SQLQryItems.RecordCount(), 3);
  EXPECT_TRUE(module.SQLQryItems.PendingChanges().empty());
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(KeyTest, RowsSharingAKeyAreEditedAndDeletedOneByOne) {
  Probe().Exec(
      "drop index Items_pkey; drop index Languages_pkey;"  // a file made before these indexes
                                                           // existed
      "insert into Items (_id, pkey, itm_HebrSign, itm_Title) values (10, 'P', 'A', 'a'), (20, "
      "'P', 'B', 'b');"
      "insert into Languages (_id, pkey, lang_Nm) values (10, 'L', 'one'), (20, 'L', 'two')");
  // Two Items rows share a pkey, and so do two Languages rows.
  TDatModMain& module = Module();
  ASSERT_TRUE(module.SQLQryItems.Locate("itm_HebrSign", std::string("A")));
  module.SQLQryItems.Edit();
  module.SQLQryItems.FieldByName("itm_Title").SetAsString("edited");
  // Only the current row, _id 10, changes.
  module.SQLQryItems.Post();
  EXPECT_EQ(Probe().Rows("select _id, itm_HebrSign, itm_Title from Items order by _id"),
            (std::vector<std::vector<std::string>>{{"10", "A", "edited"}, {"20", "B", "b"}}));
  // The delete removes that row alone.
  module.SQLQryItems.Delete();
  EXPECT_EQ(Probe().Rows("select _id, itm_HebrSign from Items"),
            (std::vector<std::vector<std::string>>{{"20", "B"}}));
  module.SQLQryLanguages.Delete();  // "one"
  EXPECT_EQ(Probe().Rows("select lang_Nm from Languages"),
            (std::vector<std::vector<std::string>>{{"two"}}));
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(KeyTest, LinksSharingAKeyAreEditedOneByOne) {
  Probe().Exec(
      "drop index TT_tbla_tblb_pkey;"
      "insert into Items (_id, pkey, itm_HebrSign) values (10, 'item', 'a');"
      "insert into Languages (_id, pkey, lang_Nm) values (10, 'lang', 'Dutch');"
      "insert into TT_tbla_tblb (_id, pkey, TT_tbla_Fk_tbla, TT_tbla_Fk_tblb, TT_tbla_Nm) values "
      "(10, 'T', 'item', 'lang', 'first'), (20, 'T', 'item', 'lang', 'second')");
  TDatModMain& module = Module();
  // Both links with pkey 'T' belong to the current item, so both show.
  ASSERT_EQ(module.SQLQryTT_tbla_tblb.RecordCount(), 2);
  module.SQLQryTT_tbla_tblb.Edit();
  module.SQLQryTT_tbla_tblb.FieldByName("TT_tbla_Nm").SetAsString("renamed");
  module.SQLQryTT_tbla_tblb.Post();
  module.SQLQryTT_tbla_tblb.Next();
  // The first link is renamed and the second deleted, each by itself.
  module.SQLQryTT_tbla_tblb.Delete();
  EXPECT_EQ(Probe().Rows("select _id, TT_tbla_Nm from TT_tbla_tblb"),
            (std::vector<std::vector<std::string>>{{"10", "renamed"}}));
}

TEST_F(KeyTest, CounterNeedsTheCounterQueryOpen) {
  TDatModMain module(DbPath(), context_);  // tables not opened
  module.SQLQrySettings.Open();
  // Insert needs the counter query, which is not open here.
  EXPECT_THROW(module.SQLQrySettings.Insert(), AppError);
}

}  // namespace
