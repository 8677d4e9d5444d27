/*
 * Keeps the count of rows with a rendering in a vector of flags by row position, with their sum
 * beside it. Follow changes one flag for a row inserted, removed or changed within range; any
 * other data event, a row out of range, or no such field sets `recount_`. Show, called through the
 * link, weighs every row again only when `recount_` is set and all rows are read. It then sets the
 * label text, or clears the label while the rows are still being read.
 */
#include "windows/rendered_count.h"

#include "dataset/query.h"
#include "mapping/scheme_fill.h"

RenderedCount::RenderedCount(dataset::DataSource& source, std::string renderingField,
                             QWidget* parent)
    : QLabel(parent), renderingField_(std::move(renderingField)), link_(this, [this] { Show(); }) {
  link_.OnEvent = [this](dataset::DataEvent event, int row) { Follow(event, row); };
  link_.SetDataSource(&source);
}

bool RenderedCount::Rendered(dataset::Query& query, int field, int row) {
  return !mapping::IsUnfilled(query.RowValue(row, field));
}

void RenderedCount::Follow(dataset::DataEvent event, int row) {
  using dataset::DataEvent;
  // For an insert the row may equal the old size, which is an append. For example, with 10 flags,
  // an insert at row 10 is in range but a removal at row 10 is not, and that removal causes a full
  // recount.
  const bool one = row >= 0 && size_t(row) < rendered_.size() + (event == DataEvent::RowInserted);
  dataset::Query* query = link_.ActiveQuery();
  const dataset::Field* field = query ? query->FindField(renderingField_) : nullptr;
  // Once a recount is due, no single row is tracked, as Show weighs them all anyway. Scrolls and
  // state changes leave the values as they are.
  if (recount_ || !field || event == DataEvent::Scrolled || event == DataEvent::StateChanged)
    return;
  if (!one || (event != DataEvent::RowInserted && event != DataEvent::RowRemoved &&
               event != DataEvent::RowsChanged && event != DataEvent::RecordChanged)) {
    recount_ = true;
    return;
  }
  const auto at = rendered_.begin() + row;
  // The row's old weight is taken off first; an inserted row has none.
  if (event != DataEvent::RowInserted) renderedRows_ -= int(*at);
  if (event == DataEvent::RowRemoved) {
    rendered_.erase(at);
    return;
  }
  const bool rendered = Rendered(*query, field->Index(), row);
  renderedRows_ += int(rendered);
  if (event == DataEvent::RowInserted)
    rendered_.insert(at, rendered);
  else
    *at = rendered;
}

void RenderedCount::Show() {
  dataset::Query* query = link_.ActiveQuery();
  const dataset::Field* field = query ? query->FindField(renderingField_) : nullptr;
  // Without the field, or before every row is read, the label is cleared and the next Show that
  // finds all rows read counts them all.
  if (!field || !query->AllRead()) {
    recount_ = true;
    return clear();
  }
  if (recount_) {
    rendered_.assign(size_t(query->RecordCount()), false);
    renderedRows_ = 0;
    for (size_t row = 0; row < rendered_.size(); ++row) {
      rendered_[row] = Rendered(*query, field->Index(), int(row));
      renderedRows_ += int(rendered_[row]);
    }
    recount_ = false;
  }
  // The total goes to `%n` for the plural form, and the rendered count fills `%1`, e.g. "7 of 12
  // signs rendered".
  setText(tr("%1 of %n signs rendered", nullptr, int(rendered_.size())).arg(renderedRows_));
}
