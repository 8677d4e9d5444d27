#pragma once
// A data source presents one query to the controls bound to it. The query
// tells each of its data sources what happened; the data source passes it on
// to its links (bound controls, detail queries) and to its own handlers.
#include <functional>
#include <string>
#include <vector>

namespace dataset {

class Field;
class Query;

enum class DataEvent {
  ActiveChanged,   // opened or closed
  DataSetChanged,  // rows came, went or were reloaded
  Scrolled,        // another row became current
  RecordChanged,   // a field of the current row changed (the field is given)
  StateChanged,    // browse, edit or insert began
};

class DataLink {
 public:
  virtual ~DataLink() = default;
  virtual void OnDataEvent(DataEvent event, Field* field) = 0;
  // The data source is being destroyed; the link must forget it.
  virtual void OnSourceDestroyed() = 0;
};

class DataSource {
 public:
  explicit DataSource(std::string name = {}) : name_(std::move(name)) {}
  ~DataSource();
  DataSource(const DataSource&) = delete;
  DataSource& operator=(const DataSource&) = delete;

  const std::string& Name() const { return name_; }
  void SetDataSet(Query* query);
  Query* DataSet() const { return query_; }

  void AddLink(DataLink* link);
  void RemoveLink(DataLink* link);

  // Fired for every event but StateChanged, with the changed field or nullptr.
  std::function<void(DataSource&, Field*)> OnDataChange;
  std::function<void(DataSource&)> OnStateChange;

  // Called by the query.
  void Notify(DataEvent event, Field* field);

 private:
  std::string name_;
  Query* query_ = nullptr;
  std::vector<DataLink*> links_;
};

}  // namespace dataset
