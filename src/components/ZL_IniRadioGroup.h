#pragma once
// A radio group that keeps its selected item in the geometry file: restored
// when its window has loaded, stored at every change of the selection and
// once more when it is destroyed.
#include <QGroupBox>
#include <QStringList>
#include <memory>

#include "components/ZL_IniComponent.h"
#include "toolkit/loading.h"

class QButtonGroup;
class QGridLayout;
class THVIniClass;

class TZLIniRadioGroup : public QGroupBox, public toolkit::Loadable {
  Q_OBJECT

 public:
  static constexpr int CNTEMPTYVALUE = 0;

  explicit TZLIniRadioGroup(QWidget* AOwner);
  ~TZLIniRadioGroup() override;

  QString IniKey;
  TSaveEvent SaveEvent() const { return FSaveEvent; }
  void SetSaveEvent(TSaveEvent value) { FSaveEvent = value; }

  void SetItems(const QStringList& items);
  const QStringList& Items() const { return items_; }
  int ItemIndex() const { return itemIndex_; }
  // -1 clears the selection; an index outside the items is refused (AppError).
  // While the window is still loading the index is only taken, not reported.
  void SetItemIndex(int index);
  int Columns() const { return columns_; }
  void SetColumns(int columns);

  void Loaded() override;
  void GetIniValue();
  void SaveIniValue();

 signals:
  // The selection-changed event the window handles; raised before storing.
  void SelectionChanged();

 private:
  void CheckItemIndexChanged();
  void Arrange();

  QWidget* FForm;
  std::unique_ptr<THVIniClass> FIniObject;
  TSaveEvent FSaveEvent = seOnchange;
  bool FUpdateable = false;
  QStringList items_;
  int itemIndex_ = -1;
  int columns_ = 1;
  bool loading_ = true;  // until the window's layout is built
  QButtonGroup* buttons_;
  QGridLayout* grid_;
};
