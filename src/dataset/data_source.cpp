#include "dataset/data_source.h"

#include <algorithm>

#include "dataset/query.h"

namespace dataset {

DataSource::~DataSource() {
  SetDataSet(nullptr);
  const std::vector<DataLink*> links = std::move(links_);
  for (DataLink* link : links) link->OnSourceDestroyed();
}

void DataSource::SetDataSet(Query* query) {
  if (query == query_) return;
  if (query_) query_->RemoveSource(this);
  query_ = query;
  if (query_) query_->AddSource(this);
  Notify(DataEvent::ActiveChanged, nullptr, -1);
}

void DataSource::AddLink(DataLink* link) {
  links_.push_back(link);
}

void DataSource::RemoveLink(DataLink* link) {
  links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
}

void DataSource::Notify(DataEvent event, Field* field, int row) {
  // Indexing, not iterators: a link may remove itself while being told.
  for (size_t i = 0; i < links_.size(); ++i) links_[i]->OnDataEvent(event, field, row);
  if (event == DataEvent::StateChanged) {
    if (OnStateChange) OnStateChange(*this);
  } else if (OnDataChange) {
    OnDataChange(*this, field);
  }
}

}  // namespace dataset
