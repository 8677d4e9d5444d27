#pragma once
// A detail query's link to its master's data source: whenever the master's
// current row may have changed, the detail is told, so it can reload with
// the new parameter values.
#include <functional>

#include "dataset/data_source.h"

namespace dataset {

class Query;

class MasterLink final : public DataLink {
 public:
  MasterLink(DataSource& master, std::function<void()> masterChanged);
  ~MasterLink() override;
  MasterLink(const MasterLink&) = delete;
  MasterLink& operator=(const MasterLink&) = delete;

  // The master's query, or nullptr when there is none.
  Query* MasterQuery() const { return master_ ? master_->DataSet() : nullptr; }

  void OnDataEvent(DataEvent event, Field* field, int row) override;
  void OnSourceDestroyed() override { master_ = nullptr; }

 private:
  DataSource* master_;
  std::function<void()> masterChanged_;
};

}  // namespace dataset
