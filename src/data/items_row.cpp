#include "data/items_row.h"

#include "common/scope_exit.h"
#include "data/items_store.h"
#include "dataset/bind_value.h"
#include "dataset/connection.h"

namespace {

std::string ColumnList() {
  std::string list;
  for (const std::string_view column : kItemsColumns)
    list.append(list.empty() ? "" : ", ").append(column);
  return list;
}

std::string Marks() {
  std::string marks;
  for (size_t i = 1; i <= kItemsColumns.size(); ++i)
    marks += (i > 1 ? ", ?" : "?") + std::to_string(i);
  return marks;
}

std::string Assignments() {
  std::string assignments;
  for (size_t i = 0; i < kItemsColumns.size(); ++i)
    assignments.append(i ? ", " : "")
        .append(kItemsColumns[i])
        .append(" = ?")
        .append(std::to_string(i + 1));
  return assignments;
}

void BindRow(sqlite::Statement& statement, const ItemsRow& row) {
  for (size_t i = 0; i < kItemsColumns.size(); ++i)
    dataset::BindValue(statement, int(i + 1), row.values[i]);
}

}  // namespace

std::int64_t ItemsRow::IdValue() const {
  const auto* id = std::get_if<std::int64_t>(&values[Id]);
  return id ? *id : 0;
}

std::optional<ItemsRow> ReadItemsRow(dataset::Connection& connection, std::int64_t id) {
  static const std::string kRead = "select " + ColumnList() + " from Items where _id = ?";
  sqlite::Statement& read = connection.Cached(kRead);
  const ScopeExit rewound([&read] { read.Reset(); });
  read.BindInteger(1, id);
  if (!read.Step()) return std::nullopt;
  ItemsRow row;
  row.values.reserve(kItemsColumns.size());
  for (size_t i = 0; i < kItemsColumns.size(); ++i)
    row.values.push_back(dataset::ColumnValue(read, int(i)));
  return row;
}

bool OverwriteItemsRow(dataset::Connection& connection, const ItemsRow& row) {
  static const std::string kUpdate = "update Items set " + Assignments() + " where _id = ?" +
                                     std::to_string(kItemsColumns.size() + 1);
  sqlite::Statement& update = connection.Cached(kUpdate);
  const ScopeExit rewound([&update] { update.Reset(); });
  BindRow(update, row);
  update.BindInteger(int(kItemsColumns.size() + 1), row.IdValue());
  update.Step();
  return connection.Db().Changes() > 0;
}

bool InsertItemsRowUnlessPresent(dataset::Connection& connection, const ItemsRow& row) {
  static const std::string kInsert =
      "insert into Items (" + ColumnList() + ") select " + Marks() +
      " where not exists (select 1 from Items where _id = ?1 or itm_HebrSign = ?" +
      std::to_string(ItemsRow::Sign + 1) + ")";
  sqlite::Statement& insert = connection.Cached(kInsert);
  const ScopeExit rewound([&insert] { insert.Reset(); });
  BindRow(insert, row);
  insert.Step();
  return connection.Db().Changes() > 0;
}

bool DeleteItemsRow(dataset::Connection& connection, std::int64_t id) {
  sqlite::Statement& remove = connection.Cached("delete from Items where _id = ?");
  const ScopeExit rewound([&remove] { remove.Reset(); });
  remove.BindInteger(1, id);
  remove.Step();
  return connection.Db().Changes() > 0;
}

ItemsStep::ItemsStep(ItemsStore& store, const std::string& label) : listener_(store.itemsListener) {
  if (listener_) listener_->StepBegins(label);
}

ItemsStep::~ItemsStep() {
  if (listener_) listener_->StepEnds();
}
