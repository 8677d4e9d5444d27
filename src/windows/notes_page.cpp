#include "windows/notes_page.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QTabWidget>

#include "common/blank_text.h"
#include "dataset/data_source.h"
#include "dataset/query.h"
#include "windows/frm_shownotes.h"

void MarkNotesTab(QTabWidget& pages, QWidget* notesPage, dataset::DataSource& source,
                  const std::string& notesField) {
  dataset::Query* query = source.DataSet();
  dataset::Field* notes = query && query->Active() ? query->FindField(notesField) : nullptr;
  const bool hasNotes = notes && !IsBlank(notes->AsString());
  const QString caption = hasNotes ? QCoreApplication::translate("NotesPage", "Notes!!")
                                   : QCoreApplication::translate("NotesPage", "Notes");
  const int tab = pages.indexOf(notesPage);
  if (pages.tabText(tab) != caption) pages.setTabText(tab, caption);
}

void FollowViewerBox(QCheckBox* box, QPointer<TfrmShowNotes>& viewer, dataset::DataSource* source,
                     const std::string& field) {
  if (box->isChecked())
    TfrmShowNotes::showNotes(viewer, source, field, [box = QPointer<QCheckBox>(box)] {
      if (box) box->setChecked(false);
    });
  else if (viewer)
    viewer->close();
}
