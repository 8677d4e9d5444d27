#pragma once
// The main window: conversion page, mapping grid, details and notes of the
// current Items row. Closing it ends the program.
#include <QMainWindow>
#include <memory>

#include "app/cls_appinit.h"
#include "toolkit/simple_status_bar.h"

class TZLFormPosSize;

class TfrmItems : public QMainWindow, public TMainFormAccess {
  Q_OBJECT

 public:
  explicit TfrmItems(QWidget* parent = nullptr);
  ~TfrmItems() override;

  void SetCaption(const std::string& aCaption) override;
  void SetStatusText(const std::string& aText) override;
  void ShowDataBaseForm() override;

  toolkit::SimpleStatusBar* statbrMain;

 private:
  void FormCreate();

  std::unique_ptr<TZLFormPosSize> ZLFormPosSize1;  // last: stores the geometry first
};
