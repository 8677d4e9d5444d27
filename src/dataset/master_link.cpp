#include "dataset/master_link.h"

namespace dataset {

MasterLink::MasterLink(DataSource& master, std::function<void()> masterChanged)
    : master_(&master), masterChanged_(std::move(masterChanged)) {
  master_->AddLink(this);
}

MasterLink::~MasterLink() {
  if (master_) master_->RemoveLink(this);
}

void MasterLink::OnDataEvent(DataEvent event, Field*, int) {
  // Only editing and rows read after the others leave the master's current
  // row, and so its key, as it was.
  if (event != DataEvent::RecordChanged && event != DataEvent::StateChanged &&
      event != DataEvent::RowsAppended)
    masterChanged_();
}

}  // namespace dataset
