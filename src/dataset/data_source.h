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
  DataSetChanged,  // the rows were reloaded: any row may have come, gone or changed
  Scrolled,        // another row became current
  RecordChanged,   // a field of the active row changed (the field and the row are given)
  StateChanged,    // browse, edit or insert began
  RowInserted,     // a row came at the given position; the rows after it moved down one
  RowRemoved,      // the row at the given position went; the rows after it moved up one
  RowsChanged,     // values changed but no row came or went: the given row, or any (-1)
  RowsAppended,    // a part of a read in parts came after the given position (maybe none: the
                   // read is over)
};

class DataLink {
 public:
  virtual ~DataLink() = default;
  // `row` is the position the event concerns, -1 when it concerns none.
  virtual void OnDataEvent(DataEvent event, Field* field, int row) = 0;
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
  void Notify(DataEvent event, Field* field, int row);

 private:
  std::string name_;
  Query* query_ = nullptr;
  std::vector<DataLink*> links_;
};

}  // namespace dataset
