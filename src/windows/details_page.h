#pragma once
// The main window's Details page ("tbshtDetails"): the current row's title,
// the file of its document (typed, or picked with "...") and its subject,
// chosen from the subjects' list once a database is open.
#include <QCoreApplication>
#include <QWidget>
#include <string>
#include <vector>

#include "toolkit/file_dialogs.h"

class QPushButton;
class TDatModMain;
namespace dataset {
class DataSource;
}
namespace toolkit {
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class FieldLink;
}  // namespace toolkit

class DetailsPage : public QWidget {
  Q_DECLARE_TR_FUNCTIONS(TfrmItems)  // a part of the main window, its texts too

 public:
  // `grid` tells whether its current row may be edited now.
  DetailsPage(dataset::DataSource& source, const toolkit::DBGrid& grid);

  // The rows are those of `module`'s Items query, the subjects its list.
  void Connect(TDatModMain& module);
  // The controls bound to the current row.
  std::vector<toolkit::FieldLink*> Links();

 private:
  // "...": the chosen document's path goes into the current row, which is
  // posted unless it was being edited already.
  void btnSelFilePathClick();
  const toolkit::DBGrid& grid_;
  TDatModMain* module_ = nullptr;
  toolkit::DBEdit* title_;
  toolkit::DBEdit* filePath_;
  QPushButton* pickFile_;
  toolkit::DBLookupComboBox* subject_;
  toolkit::OpenDialog opnDlgDocFilePath{"Document"};
};
