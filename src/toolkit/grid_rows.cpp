#include "toolkit/grid_rows.h"

#include <QLocale>
#include <variant>

#include "dataset/query.h"
#include "toolkit/qt_text.h"

namespace toolkit {

namespace {

// The user's language orders text; the "C" locale has no such order, so
// English's is taken then, which puts a letter with its marks beside the plain one.
QCollator ReadersCollator() {
  QLocale language;
  if (language.language() == QLocale::C) language = QLocale(QLocale::English);
  return QCollator(language);
}

}  // namespace

GridRows::GridRows(DatasetModel& source, QObject* parent)
    : QSortFilterProxyModel(parent), source_(source), readersOrder_(ReadersCollator()) {
  // Values changing do not move or hide rows; only setting the filter or the order does.
  setDynamicSortFilter(false);
  setSourceModel(&source_);
}

// The order is rebuilt with the filter: rows that come back take their
// place in the order, not at the end.
void GridRows::SetFilter(RowFilter filter) {
  filter_ = std::move(filter);
  invalidate();
}

void GridRows::SortByField(const std::string& fieldName, Qt::SortOrder order) {
  sortField_ = fieldName;
  sortOrder_ = order;
  // The column only tells the base class that there is an order; lessThan reads the field.
  sort(fieldName.empty() ? -1 : 0, order);
}

QModelIndex GridRows::ShownIndex(int queryRow, int column) const {
  if (queryRow < 0 || queryRow >= source_.rowCount()) return {};
  return mapFromSource(source_.index(queryRow, column));
}

bool GridRows::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
  if (!filter_) return true;
  if (dataset::Query* query = source_.Query();
      query && query->Editing() && query->RecNo() == sourceRow)
    return true;
  return filter_(sourceRow);
}

bool GridRows::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  dataset::Query* query = source_.Query();
  dataset::Field* field = query ? query->FindField(sortField_) : nullptr;
  if (!field) return left.row() < right.row();
  const dataset::Value& a = query->RowValue(left.row(), field->Index());
  const dataset::Value& b = query->RowValue(right.row(), field->Index());
  if (dataset::IsNull(a) || dataset::IsNull(b)) return dataset::IsNull(a) && !dataset::IsNull(b);
  const auto* x = std::get_if<std::int64_t>(&a);
  const auto* y = std::get_if<std::int64_t>(&b);
  if (x && y) return *x < *y;
  const std::string leftText = dataset::ValueText(a), rightText = dataset::ValueText(b);
  // Byte order of UTF-8 is code-point order; texts the language finds equal
  // go by it too, so that the order is total.
  if (source_.CodePointOrder(sortField_)) return leftText < rightText;
  const int order = readersOrder_.compare(ToQt(leftText), ToQt(rightText));
  return order != 0 ? order < 0 : leftText < rightText;
}

}  // namespace toolkit
