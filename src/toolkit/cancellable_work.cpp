#include "toolkit/cancellable_work.h"

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <utility>

#include "toolkit/simple_status_bar.h"

namespace toolkit {
namespace {

bool IsUserInput(const QEvent& event) {
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
      return true;
    default:
      return false;
  }
}

bool InModalDialog(const QObject* watched) {
  const auto* widget = qobject_cast<const QWidget*>(watched);
  return widget && widget->window()->isModal();
}

}  // namespace

CancellableWork::CancellableWork(SimpleStatusBar& bar, std::function<void()> beforePaint,
                                 QString unit)
    : bar_(bar), beforePaint_(std::move(beforePaint)), unit_(std::move(unit)) {
  cancel_ = new QPushButton(tr("Cancel"), &bar);
  cancel_->setObjectName(QLatin1String(kCancelWorkName));
  bar.addPermanentWidget(cancel_);
  cancel_->show();
  connect(cancel_, &QPushButton::clicked, this, [this] { Cancel(); });
  qApp->installEventFilter(this);
}

CancellableWork::~CancellableWork() {
  qApp->removeEventFilter(this);
  bar_.HideProgress();
  delete cancel_.data();
}

bool CancellableWork::operator()(int done, int total) {
  // The end is shown once at once; later calls at the end come at screen rate.
  const bool end = done >= total && !endShown_;
  if (rate_.Due() || end) {
    endShown_ = endShown_ || end;
    if (beforePaint_) beforePaint_();
    bar_.ShowProgress(done, total, unit_);
    rate_.ProcessEvents();
  }
  return !cancelled_;
}

bool CancellableWork::eventFilter(QObject* watched, QEvent* event) {
  // Only what reaches a widget is judged: a click on Cancel passes its window first.
  if (!watched->isWidgetType() || !IsUserInput(*event)) return false;
  if (watched == cancel_ || InModalDialog(watched)) return false;
  return true;  // set aside: the work owns the table until it ends
}

}  // namespace toolkit
