#pragma once
// A long piece of work on the GUI thread that the user may stop: its progress
// in a status bar with a Cancel button beside it, the windows repainted at
// screen rate, and every other click and key set aside while it runs (a
// dialog opened meanwhile, such as a question on closing, excepted), so that
// nothing else changes the table under it.
#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "toolkit/busy_cursor.h"
#include "toolkit/screen_rate.h"

class QPushButton;

namespace toolkit {

class SimpleStatusBar;

inline constexpr char kCancelWorkName[] = "btnCancelWork";

class CancellableWork : public QObject {
  Q_DECLARE_TR_FUNCTIONS(CancellableWork)

 public:
  // `beforePaint` runs each time the windows are about to repaint; `unit`
  // names what the progress counts ("signs"), when it is to be shown.
  explicit CancellableWork(SimpleStatusBar& bar, std::function<void()> beforePaint = {},
                           QString unit = {});
  ~CancellableWork() override;
  CancellableWork(const CancellableWork&) = delete;
  CancellableWork& operator=(const CancellableWork&) = delete;

  // `done` of `total`, shown at most once per screen refresh; false once the
  // user asked to stop, so the work ends after the step it is in.
  bool operator()(int done, int total);
  void Cancel() { cancelled_ = true; }
  bool Cancelled() const { return cancelled_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  BusyCursor busy_;
  ScreenRate rate_{ScreenRate::Input::Taken};
  SimpleStatusBar& bar_;
  QPointer<QPushButton> cancel_;
  std::function<void()> beforePaint_;
  QString unit_;
  bool cancelled_ = false;
  bool endShown_ = false;
};

}  // namespace toolkit
