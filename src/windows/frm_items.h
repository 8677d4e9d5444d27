#pragma once
// The main window: conversion page, mapping grid, details and notes of the
// current Items row. Closing it ends the program.
#include <QMainWindow>

#include "app/cls_appinit.h"
#include "toolkit/simple_status_bar.h"

class TfrmItems : public QMainWindow, public TMainFormAccess {
  Q_OBJECT

 public:
  explicit TfrmItems(QWidget* parent = nullptr);

  void SetCaption(const std::string& aCaption) override;
  void SetStatusText(const std::string& aText) override;

  toolkit::SimpleStatusBar* statbrMain;

 private:
  void FormCreate();
};
