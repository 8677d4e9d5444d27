#include "dataset/master_link.h"

namespace dataset {

MasterLink::MasterLink(DataSource& master, std::function<void()> masterChanged)
    : master_(&master), masterChanged_(std::move(masterChanged)) {
  master_->AddLink(this);
}

MasterLink::~MasterLink() {
  if (master_) master_->RemoveLink(this);
}

void MasterLink::OnDataEvent(DataEvent event, Field*) {
  if (event == DataEvent::ActiveChanged || event == DataEvent::DataSetChanged ||
      event == DataEvent::Scrolled)
    masterChanged_();
}

}  // namespace dataset
