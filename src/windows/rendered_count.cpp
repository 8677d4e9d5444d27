#include "windows/rendered_count.h"

#include "dataset/query.h"
#include "mapping/row_filter.h"

RenderedCount::RenderedCount(dataset::DataSource& source, std::string renderingField,
                             QWidget* parent)
    : QLabel(parent), renderingField_(std::move(renderingField)), link_(this, [this] { Count(); }) {
  link_.SetDataSource(&source);
}

void RenderedCount::Count() {
  dataset::Query* query = link_.ActiveQuery();
  const dataset::Field* rendering = query ? query->FindField(renderingField_) : nullptr;
  if (!rendering) return clear();
  const mapping::RenderedCount count = mapping::CountRendered(*query, *rendering);
  setText(tr("%1 of %n signs rendered", nullptr, int(count.total)).arg(count.rendered));
}
