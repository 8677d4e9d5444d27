#pragma once
// The enlarged-sign viewer: a small stay-on-top window that shows one field
// of a data source's current row in a large font, right to left. What the
// user types there goes into that field. Closing it only hides it, and
// tells the caller, whose toggle then shows it closed.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "dataset/data_source.h"

class TZLFormPosSize;
class TZLIniSpinner;
namespace toolkit {
class DBMemo;
}

class TfrmShowNotes : public QWidget {
  Q_OBJECT

 public:
  // Creates the caller's viewer on first use (owned by the application
  // object), binds it to `aFieldNm` of `aDataSource` and shows it; `aClosed`
  // runs whenever it is closed, by the caller or by its own close button. A
  // field the open dataset lacks raises the field-not-found error.
  static void showNotes(QPointer<TfrmShowNotes>& aNotesForm, dataset::DataSource* aDataSource,
                        const std::string& aFieldNm, std::function<void()> aClosed);

  explicit TfrmShowNotes(QWidget* parent = nullptr);
  ~TfrmShowNotes() override;

  toolkit::DBMemo* dbTxtNotes;
  TZLIniSpinner* ZLIniSpinner1;

  void FormShow();
  void ZLIniSpinner1Change();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void ApplyFontSize();
  std::function<void()> closed_;
  std::unique_ptr<TZLFormPosSize> ZLFormPosSize1;  // last: stores the geometry first
};
