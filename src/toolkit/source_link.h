#pragma once
// A control's link to a data source. Whatever the data source reports, the
// control is refreshed once, on the next turn of the event loop: a run that
// moves the current row thousands of times costs one refresh, and nothing
// is painted in between anyway. RefreshNow() brings the control up to date
// at once. A control that must follow some events as they happen (a grid's
// rows coming and going) sets OnEvent, which is told every event at once.
#include <QObject>
#include <functional>
#include <string>

#include "dataset/data_source.h"
#include "dataset/value.h"

namespace dataset {
class Field;
class Query;
}  // namespace dataset

namespace toolkit {

class SourceLink : public QObject, public dataset::DataLink {
 public:
  SourceLink(QObject* owner, std::function<void()> refresh);
  ~SourceLink() override;

  void SetDataSource(dataset::DataSource* source);
  dataset::DataSource* DataSource() const { return source_; }
  // The data source's query when it is open, else nullptr.
  dataset::Query* ActiveQuery() const;

  void RefreshNow();
  // While set, events are not passed on (the control itself caused them).
  void SetQuiet(bool quiet) { quiet_ = quiet; }

  std::function<void(dataset::DataEvent event, int row)> OnEvent;

  void OnDataEvent(dataset::DataEvent event, dataset::Field* field, int row) override;
  void OnSourceDestroyed() override;

 private:
  void Schedule();

  std::function<void()> refresh_;
  dataset::DataSource* source_ = nullptr;
  bool scheduled_ = false;
  bool quiet_ = false;
};

// A link to one field of the data source's current row.
class FieldLink : public SourceLink {
 public:
  FieldLink(QObject* owner, std::function<void()> refresh)
      : SourceLink(owner, std::move(refresh)) {}

  // Raises AppError (field not found) when the open dataset lacks the field.
  void SetFieldName(const std::string& name);
  const std::string& FieldName() const { return fieldName_; }
  void Bind(dataset::DataSource* source, const std::string& fieldName);

  // The field in the open dataset, else nullptr; nullptr too while the
  // row is out of reach.
  dataset::Field* Field() const;
  // While `reason` is not empty the control shows no row and takes no
  // input: the row it would show is not one the user can see.
  void SetOutOfReach(std::string reason);
  // Why the control takes no input: the row is out of reach, or the dataset
  // refuses writes; empty when it takes input.
  std::string WhyReadOnly() const;
  // The field's text on the current row; empty without one.
  std::string Text() const;
  // Puts the current row into editing when needed and sets the field; the
  // control that calls it is not told of its own change.
  void WriteText(const std::string& text);
  void WriteValue(const dataset::Value& value);

 private:
  std::string fieldName_;
  std::string outOfReach_;
};

}  // namespace toolkit
