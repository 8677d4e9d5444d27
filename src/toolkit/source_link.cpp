#include "toolkit/source_link.h"

#include <QMetaObject>

#include "dataset/query.h"
#include "toolkit/guard.h"

namespace toolkit {

SourceLink::SourceLink(QObject* owner, std::function<void()> refresh)
    : QObject(owner), refresh_(std::move(refresh)) {}

SourceLink::~SourceLink() {
  if (source_) source_->RemoveLink(this);
}

void SourceLink::SetDataSource(dataset::DataSource* source) {
  if (source == source_) return;
  if (source_) source_->RemoveLink(this);
  source_ = source;
  if (source_) source_->AddLink(this);
  if (OnEvent) RunGuarded([&] { OnEvent(dataset::DataEvent::ActiveChanged, -1); });
  Schedule();
}

dataset::Query* SourceLink::ActiveQuery() const {
  dataset::Query* query = source_ ? source_->DataSet() : nullptr;
  return query && query->Active() ? query : nullptr;
}

void SourceLink::OnDataEvent(dataset::DataEvent event, dataset::Field*, int row) {
  if (OnEvent) RunGuarded([&] { OnEvent(event, row); });
  if (!quiet_) Schedule();
}

void SourceLink::OnSourceDestroyed() {
  source_ = nullptr;
  if (OnEvent) RunGuarded([&] { OnEvent(dataset::DataEvent::ActiveChanged, -1); });
  Schedule();
}

void SourceLink::Schedule() {
  if (scheduled_) return;
  scheduled_ = true;
  QMetaObject::invokeMethod(
      this, [this] { RefreshNow(); }, Qt::QueuedConnection);
}

void SourceLink::RefreshNow() {
  scheduled_ = false;
  RunGuarded(refresh_);
}

void FieldLink::SetFieldName(const std::string& name) {
  fieldName_ = name;
  if (dataset::Query* query = ActiveQuery()) query->FieldByName(name);
  RefreshNow();
}

void FieldLink::Bind(dataset::DataSource* source, const std::string& fieldName) {
  SetDataSource(source);
  SetFieldName(fieldName);
}

dataset::Field* FieldLink::Field() const {
  dataset::Query* query = outOfReach_.empty() ? ActiveQuery() : nullptr;
  return query && !fieldName_.empty() ? query->FindField(fieldName_) : nullptr;
}

void FieldLink::SetOutOfReach(std::string reason) {
  if (reason == outOfReach_) return;
  outOfReach_ = std::move(reason);
  RefreshNow();
}

std::string FieldLink::WhyReadOnly() const {
  if (!outOfReach_.empty()) return outOfReach_;
  dataset::Query* query = ActiveQuery();
  return query ? query->Refusal() : std::string();
}

std::string FieldLink::Text() const {
  dataset::Field* field = Field();
  return field ? field->AsString() : std::string();
}

void FieldLink::WriteText(const std::string& text) {
  WriteValue(dataset::Value(text));
}

void FieldLink::WriteValue(const dataset::Value& value) {
  dataset::Field* field = Field();
  if (!field) return;
  SetQuiet(true);
  try {
    dataset::Query& query = field->DataSet();
    if (query.GetState() == dataset::State::Browse) query.Edit();
    field->SetValue(value);
  } catch (...) {
    SetQuiet(false);
    RefreshNow();  // show what the row really holds
    throw;
  }
  SetQuiet(false);
}

}  // namespace toolkit
