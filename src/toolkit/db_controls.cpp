#include "toolkit/db_controls.h"

#include "dataset/query.h"
#include "toolkit/guard.h"
#include "toolkit/qt_text.h"

namespace toolkit {

QString OneLine(const std::string& text) {
  QString shown = ToQt(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  shown.replace(QLatin1Char('\r'), QLatin1Char(' '));
  shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return shown;
}

QString EditorText(const std::string& text) {
  QString shown = ToQt(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent), link_(this, [this] { Refresh(); }) {
  connect(this, &QLineEdit::textEdited, this,
          Guarded([this](const QString& text) { link_.WriteText(FromQt(text)); }));
}

void DBEdit::Refresh() {
  const QString value = ToQt(link_.Text());
  if (text() != value) setText(value);
  setReadOnly(link_.Field() == nullptr);
}

DBMemo::DBMemo(QWidget* parent) : QPlainTextEdit(parent), link_(this, [this] { Refresh(); }) {
  connect(this, &QPlainTextEdit::textChanged, this, Guarded([this] {
            if (!showing_) link_.WriteText(FromQt(toPlainText()));
          }));
}

void DBMemo::Refresh() {
  const QString value = EditorText(link_.Text());
  if (toPlainText() != value) {
    showing_ = true;
    setPlainText(value);
    showing_ = false;
  }
  setReadOnly(link_.Field() == nullptr);
}

DBText::DBText(QWidget* parent) : QLabel(parent), link_(this, [this] { Refresh(); }) {}

void DBText::Refresh() { setText(OneLine(link_.Text())); }

DBLookupComboBox::DBLookupComboBox(QWidget* parent)
    : QComboBox(parent), link_(this, [this] { RefreshValue(); }), list_(this, [this] { RefreshList(); }) {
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
      if (dataset::ValueText(keys_[i]) == dataset::ValueText(value) && !dataset::IsNull(value)) index = int(i);
  }
  setCurrentIndex(index);
  setEnabled(field != nullptr);
}

}  // namespace toolkit
