// Rows added to those a query holds, in their place, without a reload.
#include "common/scope_exit.h"
#include "dataset/bind_value.h"
#include "dataset/connection.h"
#include "dataset/query.h"

namespace dataset {

namespace {

// Where `values` goes: after every row that `before` does not put after it.
int PlaceOf(const RowList& rows, const std::vector<Value>& values, const Query::RowOrder& before) {
  int low = 0, high = rows.Size();
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (before(values, rows.At(middle).values))
      high = middle;
    else
      low = middle + 1;
  }
  return low;
}

}  // namespace

void Query::AddReadRows(sqlite::Statement& rows, const RowOrder& before) {
  if (!LeaveEditing()) return;
  CheckActive();
  if (size_t(rows.ColumnCount()) != fields_.size())
    throw AppError(name_ + ": the rows to add do not have the query's columns");
  const bool wasEmpty = rows_.Empty();
  const ScopeExit rewound([&rows] { rows.Reset(); });
  while (rows.Step()) {
    auto row = std::make_unique<Row>(Row{nextRowId_++, std::vector<Value>(fields_.size())});
    for (size_t c = 0; c < fields_.size(); ++c)
      row->values[c] = NormalizedFor(*fields_[c], ColumnValue(rows, int(c)));
    const int place = PlaceOf(rows_, row->values, before);
    Row& added = rows_.Insert(place, std::move(row));
    IndexAdd(&added);
    if (current_ >= place) ++current_;  // the same row stays current
    if (OnCalcFields) CalcRow(added);
    Notify(DataEvent::RowInserted, nullptr, place);
  }
  transaction_->ReleaseReadLock();
  if (wasEmpty && !rows_.Empty()) {  // as a reload shows them: the first row current
    current_ = 0;
    bof_ = true;
  }
  eof_ = rows_.Empty();
}

}  // namespace dataset
