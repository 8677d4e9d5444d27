#include "toolkit/db_controls.h"

#include <QTextDocument>

#include "dataset/query.h"
#include "toolkit/dataset_model.h"
#include "toolkit/guard.h"
#include "toolkit/qt_text.h"

namespace toolkit {

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent), link_(this, [this] { Refresh(); }) {
  connect(this, &QLineEdit::textEdited, this, Guarded([this] { Typed(); }));
}

void DBEdit::Refresh() {
  const std::string value = link_.Text();
  if (value != lastStored_) {
    edited_ = EditedText(value, LineBreaks::AsText);
    setText(ToQt(edited_.Shown()));
    edited_.SetBaseline(Utf16FromQt(text()));
    lastStored_ = value;
  }
  setReadOnly(link_.Field() == nullptr);
}

void DBEdit::Typed() {
  const std::string stored = edited_.Stored(Utf16FromQt(text()));
  if (stored == lastStored_) return;
  link_.WriteText(stored);
  lastStored_ = stored;
}

DBMemo::DBMemo(QWidget* parent) : QPlainTextEdit(parent), link_(this, [this] { Refresh(); }) {
  connect(this, &QPlainTextEdit::textChanged, this, Guarded([this] {
            if (!showing_) Typed();
          }));
}

// What the memo holds, with its line and paragraph breaks and no-break
// spaces as they are (the plain text would turn them into others).
std::u16string DBMemo::Held() const {
  return Utf16FromQt(document()->toRawText());
}

void DBMemo::Refresh() {
  const std::string value = link_.Text();
  if (value != lastStored_) {
    edited_ = EditedText(value, LineBreaks::Paragraphs);
    showing_ = true;
    setPlainText(ToQt(edited_.Shown()));
    showing_ = false;
    edited_.SetBaseline(Held());
    lastStored_ = value;
  }
  setReadOnly(link_.Field() == nullptr);
}

void DBMemo::Typed() {
  const std::string stored = edited_.Stored(Held());
  if (stored == lastStored_) return;
  link_.WriteText(stored);
  lastStored_ = stored;
}

DBText::DBText(QWidget* parent) : QLabel(parent), link_(this, [this] { Refresh(); }) {}

void DBText::Refresh() {
  setText(OneLine(link_.Text()));
}

DBLookupComboBox::DBLookupComboBox(QWidget* parent)
    : QComboBox(parent),
      link_(this, [this] { RefreshValue(); }),
      list_(this, [this] { RefreshList(); }) {
  connect(this, &QComboBox::activated, this, Guarded([this](int index) {
            if (index >= 0 && index < int(keys_.size())) link_.WriteValue(keys_[size_t(index)]);
          }));
}

void DBLookupComboBox::SetList(dataset::DataSource* listSource, const std::string& keyField,
                               const std::string& listField) {
  keyField_ = keyField;
  listField_ = listField;
  list_.SetDataSource(listSource);
  list_.RefreshNow();
}

void DBLookupComboBox::RefreshList() {
  const QSignalBlocker quiet(this);
  clear();
  keys_.clear();
  if (dataset::Query* list = list_.ActiveQuery()) {
    const int key = list->FieldByName(keyField_).Index();
    const int shown = list->FieldByName(listField_).Index();
    for (int row = 0; row < list->RecordCount(); ++row) {
      keys_.push_back(list->RowValue(row, key));
      addItem(OneLine(dataset::ValueText(list->RowValue(row, shown))));
    }
  }
  RefreshValue();
}

void DBLookupComboBox::RefreshValue() {
  const QSignalBlocker quiet(this);
  dataset::Field* field = link_.Field();
  int index = -1;
  if (field) {
    const dataset::Value& value = field->GetValue();
    for (size_t i = 0; i < keys_.size() && index < 0; ++i)
      if (dataset::ValueText(keys_[i]) == dataset::ValueText(value) && !dataset::IsNull(value))
        index = int(i);
  }
  setCurrentIndex(index);
  setEnabled(field != nullptr);
}

}  // namespace toolkit
