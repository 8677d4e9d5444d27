// A query that reads its rows in parts: the first part at Open, the rest
// by ReadMore or by any use that needs every row; with the same rows, kinds
// and order as a query that reads them all at once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dataset/connection.h"
#include "dataset/query.h"
#include "platform/app_error.h"
#include "sqlite/database.h"
#include "support/database_fixture.h"
#include "support/temp_dir.h"

namespace {

using dataset::DataEvent;
using dataset::DataSource;
using dataset::Query;
using dataset::TableWrites;

constexpr int kRows = 10;
constexpr int kFirstPart = 3;

class Appended : public dataset::DataLink {
 public:
  explicit Appended(DataSource& source) : source_(&source) { source.AddLink(this); }
  ~Appended() override {
    if (source_) source_->RemoveLink(this);
  }
  void OnSourceDestroyed() override { source_ = nullptr; }
  void OnDataEvent(DataEvent event, dataset::Field*, int row) override {
    if (event == DataEvent::RowsAppended) at.push_back(row);
  }
  std::vector<int> at;  // the position of each part told

 private:
  DataSource* source_;
};

class QueryParts : public ::testing::Test {
 protected:
  QueryParts() {
    sqlite::SetDefaultLibraryPath(SqliteLibrary());
    std::string rows = "create table T (_id INTEGER PRIMARY KEY, name TEXT, num INTEGER);";
    for (int i = 1; i <= kRows; ++i)  // stored in the reverse of the order read
      rows += "insert into T values (" + std::to_string(i) + ", 'n" + std::to_string(100 - i) +
              "', " + std::to_string(i * 7) + ");";
    SqlProbe(Path()).Exec(rows);
    connection_.SetDatabaseName(Path());
    for (Query* query : {&parts_, &whole_}) {
      query->SetConnection(&connection_, &transaction_);
      query->SetSql(query == &parts_ ? kSql : kWholeSql);
      query->SetWrites(TableWrites{"T", {"_id"}, {"name", "num"}, {"name", "num"}, "_id"});
    }
    parts_.ReadInParts(kFirstPart);
    source_.SetDataSet(&parts_);
  }
  std::string Path() const { return dir_ / "parts.db"; }
  static std::vector<std::string> Rows(Query& query) {
    std::vector<std::string> rows;
    for (int row = 0; row < query.RecordCount(); ++row) {
      std::string text;
      for (const dataset::Field* field : query.Fields())
        text += dataset::ValueText(query.RowValue(row, field->Index())) + "|";
      rows.push_back(text);
    }
    return rows;
  }

  static inline const std::string kSql =
      "select _id, name, num, case when _id < 5 then num end as late from T order by name";
  // The same rows through a statement of its own: one statement asked for
  // again finishes the read that keeps it.
  static inline const std::string kWholeSql = kSql + " ";
  TempDir dir_;
  dataset::Connection connection_;
  dataset::Transaction transaction_{connection_};
  Query parts_{"parts"};
  Query whole_{"whole"};
  DataSource source_{"ds"};
};

TEST_F(QueryParts, OpenHoldsTheFirstPartAndReadMoreTellsEachPartAfterIt) {
  Appended appended(source_);
  parts_.Open();
  EXPECT_FALSE(parts_.AllRead());
  EXPECT_EQ(parts_.RowsHeld(), kFirstPart);
  EXPECT_EQ(parts_.RecNo(), 0);
  EXPECT_EQ(parts_.FieldByName("name").AsString(), "n90");  // the first in order
  EXPECT_TRUE(parts_.ReadMore(4));
  EXPECT_EQ(parts_.RowsHeld(), 7);
  EXPECT_FALSE(parts_.ReadMore(4));  // three were left
  EXPECT_FALSE(parts_.ReadMore(4));  // nothing more, nothing told
  EXPECT_TRUE(parts_.AllRead());
  EXPECT_EQ(appended.at, (std::vector<int>{3, 7}));
  whole_.Open();
  EXPECT_TRUE(whole_.AllRead());
  EXPECT_EQ(Rows(parts_), Rows(whole_));
  // The column of an expression whose first part was all NULL is an integer, as read at once.
  EXPECT_EQ(parts_.FieldByName("late").Kind(), dataset::FieldKind::Integer);
  EXPECT_EQ(parts_.FieldByName("late").Kind(), whole_.FieldByName("late").Kind());
}

TEST_F(QueryParts, TheLastPartIsToldAlsoWhenItBringsNoRow) {
  Appended appended(source_);
  parts_.Open();
  EXPECT_TRUE(parts_.ReadMore(kRows - kFirstPart));
  EXPECT_FALSE(parts_.ReadMore(5));
  EXPECT_EQ(appended.at, (std::vector<int>{kFirstPart, kRows}));
}

// Whatever needs every row reads the rest first; what only looks at the rows
// held does not.
TEST_F(QueryParts, EachUseThatNeedsEveryRowReadsTheRestFirst) {
  const std::vector<std::pair<const char*, std::function<void(Query&)>>> uses = {
      {"count", [](Query& q) { EXPECT_EQ(q.RecordCount(), kRows); }},
      {"last", [](Query& q) { q.Last(); }},
      {"next past the rows held",
       [](Query& q) {
         q.MoveTo(kFirstPart - 1);
         q.Next();
         EXPECT_EQ(q.RecNo(), kFirstPart);
       }},
      {"move past the rows held", [](Query& q) { q.MoveTo(kRows - 1); }},
      {"locate", [](Query& q) { EXPECT_TRUE(q.Locate("name", std::string("n98"))); }},
      {"a row past those held",
       [](Query& q) { EXPECT_EQ(dataset::ValueText(q.RowValue(kRows - 1, 1)), "n99"); }},
      {"edit", [](Query& q) { q.Edit(); }},
      {"append at the end of every row",
       [](Query& q) {
         q.Append();
         EXPECT_EQ(q.RecNo(), kRows);
       }},
      {"delete", [](Query& q) { q.Delete(); }},
      {"another query's write",
       [this](Query&) {
         whole_.Open();
         whole_.Edit();
         whole_.FieldByName("num").SetAsInteger(1);
         whole_.Post();
         whole_.ApplyUpdates();
       }},
      {"a statement that writes",
       [this](Query&) {
         whole_.SetSql("update T set num = num");
         whole_.ExecSQL();
       }},
  };
  for (const auto& [name, use] : uses) {
    SCOPED_TRACE(name);
    parts_.Close();
    whole_.Close();
    whole_.SetSql(kWholeSql);
    parts_.Open();
    ASSERT_FALSE(parts_.AllRead());
    use(parts_);
    EXPECT_TRUE(parts_.AllRead());
    EXPECT_EQ(parts_.RowsHeld(), kRows + (std::string(name).starts_with("append") ? 1 : 0) -
                                     (std::string(name) == "delete" ? 1 : 0));
    if (parts_.Editing()) parts_.Cancel();
    transaction_.RollbackRetaining();
  }
  // Reading beside it, the current row and another query's rows leave the rest unread.
  parts_.Close();
  parts_.Open();
  whole_.Close();
  whole_.SetSql(kWholeSql);
  whole_.Open();
  EXPECT_EQ(parts_.FieldByName("num").AsInteger(), 70);
  parts_.First();
  parts_.MoveTo(kFirstPart - 1);
  EXPECT_EQ(dataset::ValueText(parts_.RowValue(kFirstPart - 1, 1)), "n92");
  EXPECT_FALSE(parts_.AllRead());
}

// No other program writes while the rest is unread, so the parts make one
// table; once it is read the file is free again.
TEST_F(QueryParts, TheFileStaysReadLockedUntilTheRestIsRead) {
  parts_.Open();
  sqlite::Database other(sqlite::LoadApi(SqliteLibrary()), Path(), 0);
  EXPECT_THROW(other.Exec("update T set num = 0"), AppError);
  parts_.ReadRest();
  other.Exec("update T set num = 0");
  EXPECT_EQ(SqlProbe(Path()).Value("select sum(num) from T"), "0");
}

TEST_F(QueryParts, AFailureInTheRestClosesTheQueryAndIsRaised) {
  SqlProbe(Path()).Exec("update T set num = 'not a number' where _id = 1");  // read last
  parts_.Open();
  EXPECT_THROW(parts_.ReadRest(), AppError);
  EXPECT_FALSE(parts_.Active());
  EXPECT_TRUE(parts_.AllRead());
  SqlProbe(Path()).Exec("update T set num = 7 where _id = 1");
  parts_.Open();
  EXPECT_EQ(parts_.RecordCount(), kRows);
}

TEST_F(QueryParts, ClosingTheConnectionDropsTheRestAndClosesTheQuery) {
  parts_.Open();
  connection_.Close();
  EXPECT_FALSE(parts_.Active());
  EXPECT_TRUE(parts_.AllRead());
  parts_.Open();  // connects again and reads from the start
  EXPECT_EQ(parts_.RecordCount(), kRows);
}

TEST_F(QueryParts, RefreshReadsEveryRowAtOnce) {
  parts_.Open();
  parts_.Refresh();
  EXPECT_TRUE(parts_.AllRead());
  EXPECT_EQ(Rows(parts_).size(), size_t(kRows));
}

}  // namespace
