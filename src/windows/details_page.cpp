/*
 * Builds the Details page's controls, each bound to one field of the given data source (title,
 * document file, subject), and lays them out in a three-column grid. Connect has to be called
 * before the page is complete: until then the subject combo has no list and the "..." button only
 * reports that no database is connected. Links hands the three controls' field links to the
 * caller. The file picker writes the chosen path into the Items query's field itself, not into the
 * edit.
 */
#include "windows/details_page.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "app/cls_appinit.h"
#include "common/dialogs.h"
#include "data/datamodule.h"
#include "platform/program_text.h"
#include "toolkit/db_controls.h"
#include "toolkit/db_grid.h"
#include "toolkit/guard.h"
#include "toolkit/named.h"

// The grid is kept by reference, so it has to outlive this page.
DetailsPage::DetailsPage(dataset::DataSource& source, const toolkit::DBGrid& grid) : grid_(grid) {
  setObjectName(QStringLiteral("tbshtDetails"));
  title_ = toolkit::Named(new toolkit::DBEdit(this), "dbedtTitle");
  title_->Bind(&source, "itm_Title");
  filePath_ = toolkit::Named(new toolkit::DBEdit(this), "dbedtFilePath");
  filePath_->Bind(&source, "itm_DocFile");
  pickFile_ = toolkit::Named(new QPushButton(QStringLiteral("..."), this), "btnSelFilePath");
  pickFile_->setFixedWidth(32);
  subject_ = toolkit::Named(new toolkit::DBLookupComboBox(this), "dbLkupCmbxSujects");
  subject_->Bind(&source, "itm_Fk_Subj");

  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(tr("Title:"), this), 0, 0);
  layout->addWidget(title_, 0, 1, 1, 2);
  layout->addWidget(new QLabel(tr("File path:"), this), 1, 0);
  layout->addWidget(filePath_, 1, 1);
  layout->addWidget(pickFile_, 1, 2);
  layout->addWidget(new QLabel(tr("Subject:"), this), 2, 0);
  layout->addWidget(subject_, 2, 1, 1, 2);
  // Column 1 takes the spare width and the empty row 3 takes the spare height, which keeps the
  // three rows at the top.
  layout->setColumnStretch(1, 1);
  layout->setRowStretch(3, 1);
  connect(pickFile_, &QPushButton::clicked, this,
          toolkit::Guarded([this] { btnSelFilePathClick(); }));
}

void DetailsPage::Connect(TDatModMain& module) {
  module_ = &module;
  subject_->SetList(&module.dsList_Subjects, "_id", "subj_Title");
}

std::vector<toolkit::FieldLink*> DetailsPage::Links() {
  return {&title_->Link(), &filePath_->Link(), &subject_->Link()};
}

void DetailsPage::btnSelFilePathClick() {
  // The checks run before the dialog opens, so the user is never asked for a file that could not
  // be stored.
  if (!module_) return Dialogs().ShowMessage(NotConnectedText());
  if (!grid_.RowOutOfReach().empty()) return Dialogs().ShowMessage(grid_.RowOutOfReach());
  if (!opnDlgDocFilePath.Execute()) return;
  const std::string path = opnDlgDocFilePath.FileName;
  // The row is posted here only when SetToEdit returns false.
  const bool startedEditing = module_->SetToEdit(module_->SQLQryItems);
  module_->SQLQryItems.FieldByName("itm_DocFile").SetAsString(path);
  if (!startedEditing) module_->SQLQryItems.Post();
}
