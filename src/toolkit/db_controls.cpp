/*
 * Binds each control to a field through a FieldLink whose callback refreshes it. The editors pass
 * their text through an EditedField built from four callbacks: show text, read the shown text,
 * read the stored text and write text. Each user edit is forwarded to that EditedField's Typed.
 * Keys pass through RefusesTyping and CancelsOnEscape before the base class sees them. The lookup
 * combo keeps keys_ parallel to its items, filled from a second SourceLink on the list source.
 */
#include "toolkit/db_controls.h"

#include <QKeyEvent>
#include <QTextDocument>

#include "common/dialogs.h"
#include "dataset/query.h"
#include "toolkit/dataset_model.h"
#include "toolkit/guard.h"
#include "toolkit/qt_text.h"

namespace toolkit {
namespace {

// Whether the key would change an editor's text.
bool ChangesText(const QKeyEvent& event) {
  for (const auto change :
       {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo,
        QKeySequence::DeleteEndOfWord, QKeySequence::DeleteStartOfWord})
    if (event.matches(change)) return true;
  // Backspace and Delete change text without matching a standard sequence; otherwise a key counts
  // when it yields a printable character, so arrows and bare modifiers pass.
  if (event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete) return true;
  const QString text = event.text();
  return !text.isEmpty() && text.front().isPrint();
}

// The reason the field takes no input, told to the user who tries to type;
// false when it takes input (or the key changes nothing).
bool RefusesTyping(const FieldLink& link, const QKeyEvent& event) {
  if (!ChangesText(event)) return false;
  const std::string why = link.WhyReadOnly();
  if (why.empty()) return false;
  // The reason is shown and the key reported as handled, so the editor never sees it.
  Dialogs().ShowErrorReport(why);
  return true;
}

// Escape takes back the row's changes not yet posted, as it does in the
// grid: after a post another program refused, that program's values show.
bool CancelsOnEscape(const FieldLink& link, const QKeyEvent& event) {
  dataset::Query* query = link.ActiveQuery();
  if (event.key() != Qt::Key_Escape || event.modifiers() != Qt::NoModifier || !query ||
      !query->Editing())
    return false;
  // Only a plain Escape on a query in editing is taken; the key then stops here.
  RunGuarded([query] { query->Cancel(); });
  return true;
}

}  // namespace

DBEdit::DBEdit(QWidget* parent)
    : QLineEdit(parent),
      link_(this, [this] { Refresh(); }),
      field_(LineBreaks::AsText, {[this](const QString& text) { setText(text); },
                                  [this] { return text(); }, [this] { return link_.Text(); },
                                  [this](const std::string& text) { link_.WriteText(text); }}) {
  // textEdited fires only for the user's edits, not for setText, so showing the field's value is
  // not taken for typing.
  connect(this, &QLineEdit::textEdited, this, Guarded([this] { field_.Typed(); }));
}

void DBEdit::Refresh() {
  field_.Refresh();
  const std::string why = link_.WhyReadOnly();
  // Read-only without a field or with a reason; the reason, or an empty text, becomes the
  // placeholder.
  setReadOnly(link_.Field() == nullptr || !why.empty());
  setPlaceholderText(ToQt(why));
}

void DBEdit::keyPressEvent(QKeyEvent* event) {
  if (RefusesTyping(link_, *event) || CancelsOnEscape(link_, *event)) return;
  QLineEdit::keyPressEvent(event);
}

// What the memo holds is read raw, with its line and paragraph breaks and
// no-break spaces as they are (the plain text would turn them into others).
DBMemo::DBMemo(QWidget* parent)
    : QPlainTextEdit(parent),
      link_(this, [this] { Refresh(); }),
      field_(LineBreaks::Paragraphs,
             {[this](const QString& text) {
                // setPlainText emits textChanged too; showing_ keeps that signal from being taken
                // as typing.
                showing_ = true;
                setPlainText(text);
                showing_ = false;
              },
              [this] { return document()->toRawText(); }, [this] { return link_.Text(); },
              [this](const std::string& text) { link_.WriteText(text); }}) {
  connect(this, &QPlainTextEdit::textChanged, this, Guarded([this] {
            if (!showing_) field_.Typed();
          }));
}

void DBMemo::Refresh() {
  field_.Refresh();
  const std::string why = link_.WhyReadOnly();
  setReadOnly(link_.Field() == nullptr || !why.empty());
  setPlaceholderText(ToQt(why));
}

void DBMemo::keyPressEvent(QKeyEvent* event) {
  if (RefusesTyping(link_, *event) || CancelsOnEscape(link_, *event)) return;
  QPlainTextEdit::keyPressEvent(event);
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
            // activated comes from the user's choice; the index is checked against keys_ before
            // its key is written.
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
  // Signals are blocked, so clearing, refilling and reselecting reach no listener.
  const QSignalBlocker quiet(this);
  clear();
  keys_.clear();
  if (dataset::Query* list = list_.ActiveQuery()) {
    const int key = list->FieldByName(keyField_).Index();
    const int shown = list->FieldByName(listField_).Index();
    // keys_[i] holds the key of item i, read by row without moving the list's current row.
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
    // The first item whose key text equals the value's text wins; a null value matches none,
    // leaving index -1 and no item shown.
    for (size_t i = 0; i < keys_.size() && index < 0; ++i)
      if (dataset::ValueText(keys_[i]) == dataset::ValueText(value) && !dataset::IsNull(value))
        index = int(i);
  }
  setCurrentIndex(index);
  setEnabled(field != nullptr);
}

}  // namespace toolkit
