#pragma once
// What both data windows do with a row's notes: the Notes tab reads
// "Notes!!" while the current row's notes hold text, and the "Show signs
// (enlarge)" box opens the notes viewer on a field or closes it, and is
// unticked whenever the viewer closes, also by its own close button.
#include <QPointer>
#include <string>

class QCheckBox;
class QTabWidget;
class QWidget;
class TfrmShowNotes;
namespace dataset {
class DataSource;
}

// `notesField` of the source's current row; nothing when its query is closed.
void MarkNotesTab(QTabWidget& pages, QWidget* notesPage, dataset::DataSource& source,
                  const std::string& notesField);

// Shows `viewer` bound to `field` when `box` is ticked, else closes it.
void FollowViewerBox(QCheckBox* box, QPointer<TfrmShowNotes>& viewer, dataset::DataSource* source,
                     const std::string& field);
