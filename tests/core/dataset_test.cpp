#include <gtest/gtest.h>

#include <algorithm>

#include "dataset/connection.h"
#include "dataset/query.h"
#include "platform/app_error.h"
#include "sqlite/sqlite_api.h"
#include "support/database_fixture.h"

namespace {

using dataset::DataEvent;
using dataset::DataSource;
using dataset::Field;
using dataset::Query;
using dataset::State;
using dataset::TableWrites;
using dataset::Value;
using dataset::ValueText;

// Records what a data source is told, in order.
class EventLog : public dataset::DataLink {
 public:
  explicit EventLog(DataSource& source) : source_(&source) { source.AddLink(this); }
  ~EventLog() override {
    if (source_) source_->RemoveLink(this);
  }
  void OnSourceDestroyed() override { source_ = nullptr; }
  void OnDataEvent(DataEvent event, Field* field, int row) override {
    static const char* names[] = {"active", "changed",  "scrolled", "record",
                                  "state",  "inserted", "removed",  "rows"};
    events.push_back(std::string(names[int(event)]) + (field ? ":" + field->FieldName() : "") +
                     (row >= 0 ? "@" + std::to_string(row) : ""));
  }
  std::vector<std::string> events;

 private:
  DataSource* source_;
};

class DatasetTest : public ::testing::Test {
 protected:
  DatasetTest() {
    sqlite::SetDefaultLibraryPath(SqliteLibrary());
    SqlProbe(Path()).Exec(
        "create table T (_id INTEGER PRIMARY KEY, name TEXT UNIQUE, num INTEGER);"
        "insert into T (name, num) values ('b', 2), ('a', 1), ('c', 3);"
        "create table D (_id INTEGER PRIMARY KEY, owner TEXT, what TEXT);"
        "insert into D (owner, what) values ('a', 'a1'), ('a', 'a2'), ('b', 'b1');");
    connection_.SetDatabaseName(Path());
    query_.SetConnection(&connection_, &transaction_);
    query_.SetSql("select _id, name, num from T order by _id");
    query_.SetWrites(TableWrites{"T", {"_id"}, {"name", "num"}, {"name", "num"}, "_id"});
    source_.SetDataSet(&query_);
  }
  std::string Path() const { return dir_ / "test.db"; }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& row : SqlProbe(Path()).Rows("select name from T order by _id"))
      names.push_back(row[0]);
    return names;
  }
  std::string Current(const char* field = "name") { return query_.FieldByName(field).AsString(); }

  TempDir dir_;
  dataset::Connection connection_;
  dataset::Transaction transaction_{connection_};
  Query query_{"q"};
  DataSource source_{"ds"};
};

TEST_F(DatasetTest, OpenLoadsRowsAndFieldsWithTheirKinds) {
  query_.Open();
  EXPECT_TRUE(query_.Active());
  EXPECT_EQ(query_.RecordCount(), 3);
  EXPECT_EQ(query_.RecNo(), 0);
  EXPECT_TRUE(query_.Bof());
  EXPECT_FALSE(query_.Eof());
  EXPECT_EQ(query_.FieldByName("_id").Kind(), dataset::FieldKind::Integer);
  EXPECT_EQ(query_.FieldByName("name").Kind(), dataset::FieldKind::Text);
  EXPECT_EQ(Current(), "b");
  EXPECT_EQ(query_.FieldByName("num").AsInteger(), 2);
}

TEST_F(DatasetTest, FieldsAreFoundByNameWithoutRegardToCase) {
  query_.Open();
  EXPECT_EQ(query_.FindField("NAME"), &query_.FieldByName("Name"));
  EXPECT_EQ(query_.FindField("missing"), nullptr);
  EXPECT_THROW(query_.FieldByName("missing"), AppError);
  Field& declared = query_.DeclareField("num");
  query_.Close();
  query_.Open();
  EXPECT_EQ(&query_.FieldByName("num"), &declared);  // the same object across reopening
}

TEST_F(DatasetTest, LocateFindsExactValuesAndMovesOnlyOnAHit) {
  query_.Open();
  EventLog log(source_);
  EXPECT_TRUE(query_.Locate("name", std::string("c")));
  EXPECT_EQ(query_.RecNo(), 2);
  EXPECT_FALSE(query_.Locate("name", std::string("C")));  // case-sensitive
  EXPECT_FALSE(query_.Locate("name", std::string("")));
  EXPECT_EQ(query_.RecNo(), 2);
  EXPECT_TRUE(query_.Locate("num", std::int64_t{1}));
  EXPECT_EQ(Current(), "a");
  EXPECT_TRUE(query_.Locate("name", std::string("a")));  // already current: nothing to tell
  EXPECT_EQ(log.events, (std::vector<std::string>{"scrolled@2", "scrolled@1"}));
  EXPECT_THROW(query_.Locate("nope", std::string("a")), AppError);
}

TEST_F(DatasetTest, LocateIndexFollowsInsertEditDeleteAndRefresh) {
  query_.Open();
  ASSERT_TRUE(query_.Locate("name", std::string("a")));
  query_.Edit();
  query_.FieldByName("name").SetAsString("z");
  query_.Post();
  EXPECT_FALSE(query_.Locate("name", std::string("a")));
  EXPECT_TRUE(query_.Locate("name", std::string("z")));
  query_.Append();
  query_.FieldByName("name").SetAsString("new");
  query_.First();
  EXPECT_TRUE(query_.Locate("name", std::string("new")));  // the insert was posted first
  EXPECT_EQ(query_.GetState(), State::Browse);
  EXPECT_EQ(query_.RecNo(), 3);
  query_.Delete();
  EXPECT_FALSE(query_.Locate("name", std::string("new")));
  query_.ApplyUpdates();
  transaction_.CommitRetaining();
  SqlProbe(Path()).Exec("insert into T (name, num) values ('outside', 9)");
  EXPECT_FALSE(query_.Locate("name", std::string("outside")));
  query_.Refresh();
  EXPECT_TRUE(query_.Locate("name", std::string("outside")));
}

TEST_F(DatasetTest, DuplicateValuesLocateTheFirstRowInOrder) {
  query_.Open();
  query_.Last();
  query_.Edit();
  query_.FieldByName("num").SetAsInteger(2);  // rows 0 and 2 now hold 2
  query_.Post();
  query_.First();
  query_.Next();
  ASSERT_TRUE(query_.Locate("num", std::int64_t{2}));
  EXPECT_EQ(query_.RecNo(), 0);
}

TEST_F(DatasetTest, LocateTextFollowsRowsThatComeToShareATextAndPartAgain) {
  query_.Open();
  Field& name = query_.FieldByName("name");
  ASSERT_TRUE(query_.LocateText(name, "c"));
  query_.Edit();
  name.SetAsString("b");  // rows 0 and 2 now hold "b"
  query_.Post();
  query_.Last();
  ASSERT_TRUE(query_.LocateText(name, "b"));
  EXPECT_EQ(query_.RecNo(), 0);
  query_.Delete();  // the other "b" is row 1 now, and alone
  ASSERT_TRUE(query_.LocateText(name, "b"));
  EXPECT_EQ(query_.RecNo(), 1);
  query_.Edit();
  name.SetAsString("d");
  query_.Post();
  EXPECT_FALSE(query_.LocateText(name, "b"));
  EXPECT_FALSE(query_.LocateText(name, "c"));
  // Enough new texts to make the index grow; each is still found at its row.
  for (int i = 0; i < 40; ++i) {
    query_.Append();
    name.SetAsString("new " + std::to_string(i));
    query_.Post();
  }
  for (int i = 0; i < 40; ++i) {
    ASSERT_TRUE(query_.LocateText(name, "new " + std::to_string(i)));
    EXPECT_EQ(query_.RecNo(), 2 + i);
  }
  ASSERT_TRUE(query_.LocateText(name, "d"));
  EXPECT_EQ(query_.RecNo(), 1);
}

TEST_F(DatasetTest, InsertPostAndEventsInOrder) {
  query_.Open();
  std::vector<std::string> log;
  EventLog links(source_);
  query_.BeforeScroll = [&](Query&) { log.push_back("before scroll"); };
  query_.AfterInsert = [&](Query& q) {
    log.push_back("after insert");
    q.FieldByName("num").SetAsInteger(42);  // a default set while inserting
  };
  query_.AfterPost = [&](Query&) { log.push_back("after post"); };
  query_.Next();
  query_.Insert();
  EXPECT_EQ(query_.GetState(), State::Insert);
  EXPECT_EQ(query_.RecNo(), 1);
  EXPECT_EQ(query_.FieldByName("num").AsInteger(), 42);
  query_.FieldByName("name").SetAsString("x");
  query_.Post();
  EXPECT_EQ(log, (std::vector<std::string>{"before scroll", "before scroll", "after insert",
                                           "after post"}));
  EXPECT_EQ(links.events,
            (std::vector<std::string>{"scrolled@1", "inserted@1", "state", "record:num@1",
                                      "record:name@1", "state", "rows@1"}));
  EXPECT_EQ(query_.RecordCount(), 4);
  EXPECT_EQ(Current(), "x");
  EXPECT_EQ(query_.FieldByName("num").AsInteger(), 42);
  EXPECT_EQ(query_.PendingChangesText(), (std::vector<std::string>{"insert name=\"x\" num=42"}));
}

TEST_F(DatasetTest, CancelDropsTheNewRowAndRestoresAnEdit) {
  query_.Open();
  query_.Next();
  query_.Append();
  EXPECT_EQ(query_.RecNo(), 3);
  query_.Cancel();
  EXPECT_EQ(query_.RecordCount(), 3);
  EXPECT_EQ(query_.RecNo(), 1);
  query_.Edit();
  query_.FieldByName("name").SetAsString("changed");
  query_.Cancel();
  EXPECT_EQ(Current(), "a");
  EXPECT_TRUE(query_.PendingChanges().empty());
}

TEST_F(DatasetTest, FieldsCanOnlyBeSetWhileEditing) {
  query_.Open();
  EXPECT_THROW(query_.FieldByName("name").SetAsString("x"), AppError);
  query_.Edit();
  EXPECT_THROW(query_.FieldByName("num").SetAsString("12abc"), AppError);
  query_.FieldByName("num").SetAsString("12");
  EXPECT_EQ(query_.FieldByName("num").GetValue(), Value(std::int64_t{12}));
  query_.FieldByName("num").SetAsString("");
  EXPECT_TRUE(query_.FieldByName("num").IsNull());
}

TEST_F(DatasetTest, PendingChangesFoldPerRowAndApplyInOrder) {
  query_.Open();
  query_.Edit();  // b
  query_.FieldByName("num").SetAsInteger(20);
  query_.Post();
  query_.Append();
  query_.FieldByName("name").SetAsString("d");
  query_.Post();
  query_.Edit();  // the unwritten insert stays an insert
  query_.FieldByName("num").SetAsInteger(4);
  query_.Post();
  query_.First();
  query_.Edit();  // b again: folds into its update
  query_.FieldByName("name").SetAsString("bb");
  query_.Post();
  query_.Next();
  query_.Delete();  // a
  query_.Append();
  query_.FieldByName("name").SetAsString("gone");
  query_.Post();
  query_.Delete();  // an unwritten insert leaves no trace
  EXPECT_EQ(query_.PendingChangesText(),
            (std::vector<std::string>{"update name=\"bb\" num=20", "insert name=\"d\" num=4",
                                      "delete _id=2 name=\"a\" num=1"}));
  const Query::ApplyResult result = query_.ApplyUpdates();
  EXPECT_EQ(result.applied, 3);
  EXPECT_EQ(result.rejected, 0);
  EXPECT_EQ(query_.PendingChanges().size(), 3u);  // until they are committed
  transaction_.CommitRetaining();
  EXPECT_TRUE(query_.PendingChanges().empty());
  EXPECT_EQ(Names(), (std::vector<std::string>{"bb", "c", "d"}));
  ASSERT_TRUE(query_.Locate("name", std::string("d")));
  EXPECT_EQ(query_.FieldByName("_id").AsInteger(), 4);  // the database's new row id
}

TEST_F(DatasetTest, RefusedStatementStaysPendingAndIsWrittenByTheNextApply) {
  query_.Open();
  query_.Append();
  query_.FieldByName("name").SetAsString("a");  // the name is unique in the table
  query_.Post();
  const Query::ApplyResult refused = query_.ApplyUpdates();
  EXPECT_EQ(refused.applied, 0);
  EXPECT_EQ(refused.rejected, 1);
  EXPECT_NE(refused.firstError.find("UNIQUE"), std::string::npos) << refused.firstError;
  EXPECT_EQ(query_.PendingChanges().size(), 1u);
  query_.First();
  query_.Next();
  query_.Edit();  // the conflicting row makes way
  query_.FieldByName("name").SetAsString("a-old");
  query_.Post();
  const Query::ApplyResult retried = query_.ApplyUpdates();
  EXPECT_EQ(retried.rejected, 1);  // the insert still comes first and still conflicts
  query_.ApplyUpdates();
  transaction_.CommitRetaining();
  EXPECT_EQ(Names(), (std::vector<std::string>{"b", "a-old", "c", "a"}));
  EXPECT_TRUE(query_.PendingChanges().empty());
}

// Each row as "name:num", the file's by _id and the window's in its order.
std::vector<std::string> RowsOf(const std::string& path) {
  std::vector<std::string> rows;
  for (const auto& row : SqlProbe(path).Rows("select name, num from T order by _id"))
    rows.push_back(row[0] + ":" + row[1]);
  return rows;
}

TEST_F(DatasetTest, AWriteKeepsWhatAnotherProgramSavedSinceTheRowWasRead) {
  const std::string changed =
      " was changed by another program after it was read: this change was not saved; the row "
      "now shows what the file holds.";
  struct Case {
    const char* theirs;              // what another program does between our read and our write
    bool weDelete;                   // else we set row "b"'s name to "ours"
    std::vector<std::string> after;  // the file and the window alike
    int current;                     // the window's current row after the write
    std::string why;                 // "" when ours was written
  } cases[] = {
      {"", false, {"ours:2", "a:1", "c:3"}, 0, ""},
      {"update T set num = 20 where name = 'b'", false, {"ours:20", "a:1", "c:3"}, 0, ""},
      {"update T set name = 'theirs' where name = 'b'",
       false,
       {"theirs:2", "a:1", "c:3"},
       0,
       "Row _id=1 of T" + changed},
      {"update T set name = 'b', num = 2 where name = 'b'",
       false,
       {"ours:2", "a:1", "c:3"},
       0,
       ""},  // written over with what it held: nothing of theirs to lose
      {"delete from T where name = 'b'",
       false,
       {"a:1", "c:3"},
       0,
       "Row _id=1 of T was deleted by another program after it was read: this change was not "
       "saved."},
      {"", true, {"a:1", "c:3"}, 0, ""},
      {"update T set num = 20 where name = 'b'",
       true,
       {"b:20", "a:1", "c:3"},
       1,  // "a" stays the current row
       "Row _id=1 of T was changed by another program after it was read: it was not deleted; "
       "the row now shows what the file holds."},
      {"delete from T where name = 'b'",
       true,
       {"a:1", "c:3"},
       0,
       "Row _id=1 of T was deleted by another program after it was read: there was nothing left "
       "to delete."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.theirs) + (c.weDelete ? ", we delete" : ", we update"));
    SqlProbe(Path()).Exec(
        "delete from T; insert into T (_id, name, num) values (1, 'b', 2), (2, 'a', 1), (3, "
        "'c', 3)");
    query_.Close();
    query_.Open();
    if (*c.theirs) SqlProbe(Path()).Exec(c.theirs);
    if (c.weDelete) {
      query_.Delete();
    } else {
      query_.Edit();
      query_.FieldByName("name").SetAsString("ours");
      query_.Post();
    }
    const Query::ApplyResult result = query_.ApplyUpdates();
    transaction_.CommitRetaining();
    EXPECT_EQ(result.applied, c.why.empty() ? 1 : 0);
    EXPECT_EQ(result.overruled,
              c.why.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.why});
    EXPECT_TRUE(query_.PendingChanges().empty());
    EXPECT_EQ(RowsOf(Path()), c.after);
    std::vector<std::string> shown;
    shown.reserve(size_t(query_.RecordCount()));
    for (int row = 0; row < query_.RecordCount(); ++row)
      shown.push_back(ValueText(query_.RowValue(row, 1)) + ":" +
                      ValueText(query_.RowValue(row, 2)));
    EXPECT_EQ(shown, c.after);
    ASSERT_EQ(query_.RecNo(), c.current);
    EXPECT_EQ(Current() + ":" + Current("num"), c.after[size_t(c.current)]);
  }
}

TEST_F(DatasetTest, ARefusedWriteNamesItsRowByItsNamingColumn) {
  query_.SetWrites(TableWrites{.table = "T",
                               .identity = {"_id"},
                               .insertColumns = {"name", "num"},
                               .updateColumns = {"name", "num"},
                               .rowName = "name"});
  query_.Open();
  SqlProbe(Path()).Exec("update T set num = 7 where name = 'b'");
  query_.Edit();
  query_.FieldByName("num").SetAsInteger(8);
  query_.Post();
  const Query::ApplyResult result = query_.ApplyUpdates();
  ASSERT_EQ(result.overruled.size(), 1u);
  EXPECT_TRUE(result.overruled[0].starts_with("Row \"b\" of T was changed")) << result.overruled[0];
  EXPECT_EQ(query_.FieldByName("num").AsInteger(), 7);
}

TEST_F(DatasetTest, ARolledBackInsertLeavesItsRowWithoutTheGivenRowId) {
  query_.Open();
  query_.Append();
  query_.FieldByName("name").SetAsString("new");
  query_.Post();
  EXPECT_EQ(query_.ApplyUpdates().applied, 1);
  EXPECT_EQ(query_.FieldByName("_id").AsInteger(), 4);  // given by the database
  transaction_.RollbackRetaining();
  EXPECT_TRUE(query_.FieldByName("_id").IsNull());
  EXPECT_FALSE(query_.Locate("_id", std::int64_t{4}));
  EXPECT_EQ(query_.PendingChangesText(), (std::vector<std::string>{"insert name=\"new\""}));
  SqlProbe(Path()).Exec("insert into T (name) values ('theirs')");  // takes row id 4
  EXPECT_EQ(query_.ApplyUpdates().applied, 1);
  transaction_.CommitRetaining();
  EXPECT_TRUE(query_.PendingChanges().empty());
  EXPECT_EQ(SqlProbe(Path()).Value("select _id from T where name = 'new'"), "5");
  ASSERT_TRUE(query_.Locate("_id", std::int64_t{5}));
  EXPECT_EQ(Current(), "new");
}

TEST_F(DatasetTest, CommitRetainingKeepsQueriesOpenOnTheirRow) {
  query_.Open();
  query_.Last();
  query_.Edit();
  query_.FieldByName("num").SetAsInteger(30);
  query_.Post();
  query_.ApplyUpdates();
  EXPECT_EQ(SqlProbe(Path()).Value("select num from T where name = 'c'"),
            "3");  // not committed yet
  transaction_.CommitRetaining();
  EXPECT_TRUE(transaction_.Active());
  EXPECT_TRUE(query_.Active());
  EXPECT_EQ(query_.RecNo(), 2);
  EXPECT_EQ(SqlProbe(Path()).Value("select num from T where name = 'c'"), "30");
}

TEST_F(DatasetTest, ParametersAndRefresh) {
  query_.SetSql("select _id, name, num from T where num >= :least order by num");
  query_.Open();
  EXPECT_EQ(query_.RecordCount(), 0);  // an unset parameter is NULL and matches nothing
  query_.SetParam("least", std::int64_t{2});
  query_.Refresh();
  EXPECT_EQ(query_.RecordCount(), 2);
  EXPECT_EQ(Current(), "b");
}

TEST_F(DatasetTest, DetailFollowsTheMastersCurrentRow) {
  Query detail("detail");
  detail.SetConnection(&connection_, &transaction_);
  detail.SetSql("select _id, owner, what from D where owner = :name order by _id");
  detail.SetWrites(TableWrites{"D", {"_id"}, {"owner", "what"}, {"owner", "what"}, "_id"});
  detail.SetMasterSource(&source_);
  int opens = 0;
  detail.AfterOpen = [&](Query&) { ++opens; };
  query_.SetSql("select _id, name, num from T order by name");
  query_.Open();
  detail.Open();
  EXPECT_EQ(detail.RecordCount(), 2);  // a
  query_.Next();
  EXPECT_EQ(detail.RecordCount(), 1);  // b
  query_.Next();
  EXPECT_EQ(detail.RecordCount(), 0);  // c
  EXPECT_EQ(opens, 3);

  // Rows left before anyone looks cost no reload.
  query_.First();
  query_.Next();
  query_.First();
  EXPECT_EQ(detail.FieldByName("what").AsString(), "a1");
  EXPECT_EQ(opens, 4);

  // While the master's notifications are suspended the detail stays; resuming reloads it once.
  query_.DisableControls();
  query_.Next();
  EXPECT_EQ(detail.FieldByName("what").AsString(), "a1");
  query_.Next();
  query_.EnableControls();
  EXPECT_EQ(detail.RecordCount(), 0);
  EXPECT_EQ(opens, 5);

  // An edit in progress is finished when the master moves.
  query_.First();
  detail.Edit();
  detail.FieldByName("what").SetAsString("a1+");
  query_.Next();
  EXPECT_EQ(detail.PendingChangesText(), (std::vector<std::string>{"update what=\"a1+\""}));
}

TEST_F(DatasetTest, SuspendedNotificationsAreToldOnceOnResume) {
  query_.Open();
  EventLog log(source_);
  query_.DisableControls();
  query_.Next();
  query_.Edit();
  query_.FieldByName("num").SetAsInteger(5);
  query_.Post();
  EXPECT_TRUE(log.events.empty());
  query_.EnableControls();
  EXPECT_EQ(log.events, (std::vector<std::string>{"rows"}));  // no row came or went

  query_.DisableControls();
  query_.Append();
  query_.Cancel();
  query_.EnableControls();
  EXPECT_EQ(log.events.back(), "changed");  // rows came and went: reload
}

TEST_F(DatasetTest, RowsThatComeAndGoAreToldWithTheirPosition) {
  query_.Open();
  EventLog log(source_);
  query_.Next();
  query_.Insert();  // at row 1
  query_.Cancel();
  query_.Last();
  query_.Delete();  // row 2
  EXPECT_EQ(log.events,
            (std::vector<std::string>{"scrolled@1", "inserted@1", "state", "removed@1", "state",
                                      "scrolled@1", "scrolled@2", "removed@2", "scrolled@1"}));
}

// Many rows, changed at every place over and over: each row stays where the
// window saw it put, the current row follows the rules of each change, the
// views are told each position, and a search finds the first of equal rows.
TEST_F(DatasetTest, RowOrderAndCurrentRowHoldOverManyChangesOfABigTable) {
  SqlProbe(Path()).Exec(
      "with recursive n(i) as (select 4 union all select i + 1 from n where i < 1000) "
      "insert into T (name, num) select 'r' || i, i from n");
  query_.Open();
  struct Shown {
    std::string name;
    std::int64_t num;
  };
  std::vector<Shown> model;
  for (const auto& row : SqlProbe(Path()).Rows("select name, num from T order by _id"))
    model.push_back({row[0], std::stoll(row[1])});
  EventLog log(source_);
  std::vector<std::string> told;
  std::uint32_t seed = 12345;
  const auto random = [&](size_t below) {
    seed = seed * 1664525u + 1013904223u;
    return size_t(seed >> 8) % below;
  };
  const auto insertAt = [&](size_t at, const Shown& row, bool append) {
    query_.MoveTo(int(std::min(at, model.size() - 1)));
    if (append)
      query_.Append();
    else
      query_.Insert();
    query_.FieldByName("name").SetAsString(row.name);
    query_.FieldByName("num").SetAsInteger(row.num);
    query_.Post();
    model.insert(model.begin() + std::ptrdiff_t(at), row);
    told.push_back("inserted@" + std::to_string(at));
    ASSERT_EQ(query_.RecNo(), int(at));
  };
  for (int step = 0; step < 1500; ++step) {
    const size_t at = random(model.size());
    const Shown fresh{"n" + std::to_string(step), step % 7 == 0 ? 7 : 2000 + step};
    switch (random(5)) {
      case 0:
      case 1:
        insertAt(at, fresh, false);
        break;
      case 2:
        insertAt(model.size(), fresh, true);
        break;
      case 3:
        query_.MoveTo(int(at));
        query_.Delete();
        model.erase(model.begin() + std::ptrdiff_t(at));
        told.push_back("removed@" + std::to_string(at));
        ASSERT_EQ(query_.RecNo(), int(std::min(at, model.size() - 1)));
        break;
      default:
        query_.MoveTo(int(at));
        query_.Insert();
        query_.Cancel();
        told.push_back("inserted@" + std::to_string(at));
        told.push_back("removed@" + std::to_string(at));
        ASSERT_EQ(query_.RecNo(), int(at));
        break;
    }
  }
  std::vector<std::string> comeAndGone;
  for (const std::string& event : log.events)
    if (event.starts_with("inserted") || event.starts_with("removed")) comeAndGone.push_back(event);
  EXPECT_EQ(comeAndGone, told);
  ASSERT_EQ(query_.RecordCount(), int(model.size()));
  const int nameField = query_.FieldByName("name").Index();
  for (size_t at = 0; at < model.size(); ++at) {
    ASSERT_EQ(dataset::ValueText(query_.RowValue(int(at), nameField)), model[at].name) << at;
    ASSERT_TRUE(query_.LocateText(query_.FieldByName("name"), model[at].name));
    ASSERT_EQ(query_.RecNo(), int(at));
  }
  const auto firstSeven =
      std::find_if(model.begin(), model.end(), [](const Shown& row) { return row.num == 7; });
  query_.Last();
  ASSERT_TRUE(query_.Locate("num", std::int64_t{7}));
  EXPECT_EQ(query_.RecNo(), int(firstSeven - model.begin()));
}

TEST_F(DatasetTest, NewRowNobodyFilledInIsNotModifiedAndIsDroppedWhenLeft) {
  query_.Open();
  query_.AfterInsert = [](Query& q) { q.FieldByName("num").SetAsInteger(42); };
  query_.Append();
  EXPECT_FALSE(query_.Modified());  // only the event stamped it
  EXPECT_FALSE(query_.CheckBrowseMode());
  EXPECT_EQ(query_.RecordCount(), 3);
  EXPECT_TRUE(query_.PendingChanges().empty());

  query_.Append();
  query_.FieldByName("name").SetAsString("typed");
  EXPECT_TRUE(query_.Modified());
  EXPECT_TRUE(query_.CheckBrowseMode());  // posted
  EXPECT_EQ(query_.PendingChangesText(),
            (std::vector<std::string>{"insert name=\"typed\" num=42"}));
}

TEST_F(DatasetTest, NewRowIsDroppedWhenTheAfterInsertEventFails) {
  query_.Open();
  query_.AfterInsert = [](Query&) { throw AppError("no key left"); };
  EXPECT_THROW(query_.Append(), AppError);
  EXPECT_EQ(query_.GetState(), State::Browse);
  EXPECT_EQ(query_.RecordCount(), 3);
}

TEST_F(DatasetTest, UpdatesAndDeletesTouchOnlyTheirOwnRowWhenKeysRepeat) {
  SqlProbe(Path()).Exec(
      "create table K (_id INTEGER, pkey TEXT, name TEXT);"  // no key constraint at all
      "insert into K values (10, 'P', 'A'), (20, 'P', 'B'), (30, NULL, 'C'), (40, NULL, 'D')");
  Query keyed("keyed");
  keyed.SetConnection(&connection_, &transaction_);
  keyed.SetSql("select _id, pkey, name from K order by _id");
  keyed.SetWrites(
      TableWrites{"K", {"pkey", "_id"}, {"_id", "pkey", "name"}, {"_id", "pkey", "name"}, ""});
  keyed.Open();
  keyed.Edit();  // A
  keyed.FieldByName("name").SetAsString("A2");
  keyed.Post();
  keyed.MoveTo(2);  // C, whose pkey is NULL
  keyed.Edit();
  keyed.FieldByName("name").SetAsString("C2");
  keyed.Post();
  keyed.First();
  keyed.Delete();                              // A2
  EXPECT_EQ(keyed.ApplyUpdates().applied, 2);  // the edit of A folded into its delete
  transaction_.CommitRetaining();
  EXPECT_EQ(SqlProbe(Path()).Rows("select _id, pkey, name from K order by _id"),
            (std::vector<std::vector<std::string>>{
                {"20", "P", "B"}, {"30", "NULL", "C2"}, {"40", "NULL", "D"}}));
}

TEST_F(DatasetTest, InsertUnlessPresentWritesNothingWhenTheValueIsStoredMeanwhile) {
  query_.Open();
  SqlProbe(Path()).Exec("insert into T (name, num) values ('other program', 9)");
  for (const char* name : {"other program", "new"}) {
    query_.Append();
    query_.FieldByName("name").SetAsString(name);
    query_.PostUnlessPresent("name");
  }
  const Query::ApplyResult result = query_.ApplyUpdates();
  transaction_.CommitRetaining();
  EXPECT_EQ(result.applied, 1);
  EXPECT_EQ(result.present, 1);
  EXPECT_EQ(result.rejected, 0);
  EXPECT_TRUE(query_.PendingChanges().empty());
  EXPECT_EQ(Names(), (std::vector<std::string>{"b", "a", "c", "other program", "new"}));
  query_.Edit();
  EXPECT_THROW(query_.PostUnlessPresent("name"), AppError);  // only for a new row
}

TEST_F(DatasetTest, ANewRowWhoseKeyAnotherProgramTookGetsAFreshOne) {
  SqlProbe(Path()).Exec("create table S (_id INTEGER PRIMARY KEY, stamp TEXT UNIQUE, name TEXT)");
  Query stamped("stamped");
  stamped.SetConnection(&connection_, &transaction_);
  stamped.SetSql("select _id, stamp, name from S");
  stamped.SetWrites(
      TableWrites{"S", {"stamp", "_id"}, {"stamp", "name"}, {"name"}, "_id", "stamp"});
  int fresh = 0;
  stamped.FreshKey = [&](Query&) { return Value("k" + std::to_string(++fresh)); };
  stamped.Open();
  stamped.Append();
  stamped.FieldByName("stamp").SetAsString("k0");
  stamped.FieldByName("name").SetAsString("ours");
  stamped.Post();
  SqlProbe(Path()).Exec(
      "insert into S (stamp, name) values ('k0', 'theirs'), ('k1', 'theirs too')");
  EXPECT_EQ(stamped.ApplyUpdates().applied, 1);
  transaction_.CommitRetaining();
  EXPECT_EQ(SqlProbe(Path()).Value("select stamp from S where name = 'ours'"), "k2");
  EXPECT_EQ(stamped.FieldByName("stamp").AsString(), "k2");
  EXPECT_TRUE(stamped.Locate("stamp", std::string("k2")));
}

TEST_F(DatasetTest, ReadOnlyAndRefusingQueriesRaiseOnEveryChange) {
  query_.SetWrites({});
  query_.Open();
  EXPECT_THROW(query_.Edit(), AppError);
  EXPECT_THROW(query_.Insert(), AppError);
  EXPECT_THROW(query_.Delete(), AppError);
  query_.SetWrites(TableWrites{"T", {"_id"}, {"name"}, {"name"}, "_id"});
  query_.Edit();  // begun before the refusal
  query_.FieldByName("name").SetAsString("late");
  query_.RefuseWrites("not now");
  const auto refusal = [](auto&& change) {
    try {
      change();
    } catch (const AppError& error) {
      return std::string(error.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(refusal([&] { query_.Post(); }), "not now");
  EXPECT_EQ(query_.GetState(), State::Edit);  // the edit stays for the user to cancel
  query_.Cancel();
  EXPECT_EQ(refusal([&] { query_.Append(); }), "not now");
  EXPECT_EQ(refusal([&] { query_.Delete(); }), "not now");
  EXPECT_EQ(query_.RecordCount(), 3);
  EXPECT_TRUE(query_.PendingChanges().empty());
}

TEST_F(DatasetTest, EndOfDataFlags) {
  query_.Open();
  query_.Last();
  EXPECT_FALSE(query_.Eof());
  query_.Next();
  EXPECT_TRUE(query_.Eof());
  EXPECT_EQ(query_.RecNo(), 2);
  query_.First();
  EXPECT_TRUE(query_.Bof());
  query_.Prior();
  EXPECT_TRUE(query_.Bof());
  int walked = 0;
  for (query_.First(); !query_.Eof(); query_.Next()) ++walked;
  EXPECT_EQ(walked, 3);
  query_.SetSql("select _id, name, num from T where 0");
  query_.Refresh();
  EXPECT_TRUE(query_.Eof());
  EXPECT_EQ(query_.RecNo(), -1);
  EXPECT_THROW(query_.Delete(), AppError);
  query_.Edit();  // an empty query appends
  EXPECT_EQ(query_.GetState(), State::Insert);
}

TEST_F(DatasetTest, ClosedQueryRefusesWork) {
  EXPECT_FALSE(query_.Active());
  EXPECT_THROW(query_.First(), AppError);
  EXPECT_THROW(query_.Locate("name", std::string("a")), AppError);
  EXPECT_THROW(query_.Insert(), AppError);
}

TEST_F(DatasetTest, FailingSqlRaisesAndLeavesTheQueryClosed) {
  query_.SetSql("select nothing from Nowhere");
  EXPECT_THROW(query_.Open(), AppError);
  EXPECT_FALSE(query_.Active());
}

}  // namespace
