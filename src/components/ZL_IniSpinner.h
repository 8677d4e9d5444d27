#pragma once
// A spin edit that keeps its text in the geometry file: restored when its
// window has loaded, stored at every change the user makes while it has
// the keyboard focus. Changes made by the program are not stored.
#include <QSpinBox>
#include <memory>

#include "components/ZL_IniComponent.h"
#include "toolkit/loading.h"

class THVIniClass;

class TZLIniSpinner : public QSpinBox, public toolkit::Loadable {
  Q_OBJECT

 public:
  inline static const QString CNTEMPTYVALUE = QStringLiteral("0");

  explicit TZLIniSpinner(QWidget* AOwner);
  ~TZLIniSpinner() override;

  QString IniKey;
  // What the control shows while the file holds nothing under its key.
  QString FirstValue = CNTEMPTYVALUE;
  TSaveEvent SaveEvent() const { return FSaveEvent; }
  void SetSaveEvent(TSaveEvent value) { FSaveEvent = value; }

  void Loaded() override;
  void GetIniValue();
  void SaveIniValue();

 signals:
  // The change event the window handles; raised before the value is stored,
  // not while the window's layout is still being built.
  void Changed();

 private:
  void Change();

  QWidget* FForm;
  std::unique_ptr<THVIniClass> FIniObject;
  TSaveEvent FSaveEvent = seOnchange;
  bool FUpdateable = false;
  bool loading_ = true;  // until the window's layout is built
};
