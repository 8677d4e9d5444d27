/*
 * Builds the Notes page, a memo bound to a field that fills the page, and holds two helpers that
 * both data windows use. MarkNotesTab sets the tab caption from the current row's notes.
 * FollowViewerBox opens or closes the notes viewer to match its check box.
 */
#include "windows/notes_page.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/blank_text.h"
#include "dataset/data_source.h"
#include "dataset/query.h"
#include "toolkit/db_controls.h"
#include "toolkit/named.h"
#include "windows/frm_shownotes.h"

NotesPage::NotesPage(dataset::DataSource& source, const std::string& field) {
  setObjectName(QStringLiteral("tbshtNotes"));
  notes_ = toolkit::Named(new toolkit::DBMemo(this), "dbmmDocNotes");
  // The scroll bar shows only when the notes are longer than the page.
  notes_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  notes_->Bind(&source, field);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(notes_);
}

toolkit::FieldLink& NotesPage::Link() {
  return notes_->Link();
}

void MarkNotesTab(QTabWidget& pages, QWidget* notesPage, dataset::DataSource& source,
                  const std::string& notesField) {
  dataset::Query* query = source.DataSet();
  // The field is looked up only on an open query; with a closed query or no such field, the tab
  // reads plain "Notes".
  dataset::Field* notes = query && query->Active() ? query->FindField(notesField) : nullptr;
  // Notes that IsBlank accepts count as empty, so the tab shows "Notes" for them.
  const bool hasNotes = notes && !IsBlank(notes->AsString());
  const QString caption = hasNotes ? QCoreApplication::translate("NotesPage", "Notes!!")
                                   : QCoreApplication::translate("NotesPage", "Notes");
  const int tab = pages.indexOf(notesPage);
  // The caption is set only when it differs, so calls for each row change do not rewrite an
  // unchanged tab.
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
