#pragma once
// Data-aware controls: each shows one field of its data source's current row
// and, where it can be edited, writes what the user types into that field
// (putting the row into editing first). They write exactly what the user
// sees and typed: characters the user did not touch keep their stored bytes,
// and a control the user did not change writes nothing. Errors are shown in
// the general error report and the control shows the field's real value again.
// A control whose field takes no input (FieldLink::WhyReadOnly) is read-only,
// says why where its text would be, and answers a key that would change its
// text with that reason, before anything is written.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <string>

#include "toolkit/edited_field.h"
#include "toolkit/source_link.h"

namespace toolkit {

class DBEdit : public QLineEdit {
 public:
  explicit DBEdit(QWidget* parent = nullptr);
  FieldLink& Link() { return link_; }
  void Bind(dataset::DataSource* source, const std::string& fieldName) {
    link_.Bind(source, fieldName);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Refresh();
  FieldLink link_;
  EditedField field_;
};

class DBMemo : public QPlainTextEdit {
 public:
  explicit DBMemo(QWidget* parent = nullptr);
  FieldLink& Link() { return link_; }
  void Bind(dataset::DataSource* source, const std::string& fieldName) {
    link_.Bind(source, fieldName);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Refresh();
  FieldLink link_;
  EditedField field_;
  bool showing_ = false;  // the text is being set from the field, not typed
};

class DBText : public QLabel {
 public:
  explicit DBText(QWidget* parent = nullptr);
  FieldLink& Link() { return link_; }
  void Bind(dataset::DataSource* source, const std::string& fieldName) {
    link_.Bind(source, fieldName);
  }

 private:
  void Refresh();
  FieldLink link_;
};

// A combo box that shows, for the field's value, the matching row of a list
// data source (KeyField equal to the value, ListField shown), and writes the
// key of the row the user picks. The list's current row is never moved.
class DBLookupComboBox : public QComboBox {
 public:
  explicit DBLookupComboBox(QWidget* parent = nullptr);
  FieldLink& Link() { return link_; }
  void Bind(dataset::DataSource* source, const std::string& fieldName) {
    link_.Bind(source, fieldName);
  }
  void SetList(dataset::DataSource* listSource, const std::string& keyField,
               const std::string& listField);

 private:
  void RefreshList();
  void RefreshValue();
  FieldLink link_;
  SourceLink list_;
  std::string keyField_, listField_;
  std::vector<dataset::Value> keys_;
};

}  // namespace toolkit
