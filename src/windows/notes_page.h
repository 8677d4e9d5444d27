#pragma once
// A row's notes: the main window's Notes page, and what both data windows
// do with the notes: the Notes tab reads "Notes!!" while the current row's
// notes hold text, and the "Show signs (enlarge)" box opens the notes
// viewer on a field or closes it, and is unticked whenever the viewer
// closes, also by its own close button.
#include <QPointer>
#include <QWidget>
#include <string>

class QCheckBox;
class QTabWidget;
class TfrmShowNotes;
namespace dataset {
class DataSource;
}
namespace toolkit {
class DBMemo;
class FieldLink;
}  // namespace toolkit

// The main window's Notes page ("tbshtNotes"): the current row's `field`
// in a memo ("dbmmDocNotes") that fills the page.
class NotesPage : public QWidget {
 public:
  NotesPage(dataset::DataSource& source, const std::string& field);

  toolkit::FieldLink& Link();

 private:
  toolkit::DBMemo* notes_;
};

// `notesField` of the source's current row; nothing when its query is closed.
void MarkNotesTab(QTabWidget& pages, QWidget* notesPage, dataset::DataSource& source,
                  const std::string& notesField);

// Shows `viewer` bound to `field` when `box` is ticked, else closes it.
void FollowViewerBox(QCheckBox* box, QPointer<TfrmShowNotes>& viewer, dataset::DataSource* source,
                     const std::string& field);
