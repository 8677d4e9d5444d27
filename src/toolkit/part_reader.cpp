#include "toolkit/part_reader.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>
#include <algorithm>

#include "dataset/query.h"
#include "toolkit/guard.h"

namespace toolkit {

namespace {

// Short enough that a key pressed meanwhile is answered within a frame.
constexpr qint64 kPartNs = 6'000'000;
constexpr int kLatestStartMs = 500;

}  // namespace

PartReader::PartReader(QWidget& window, dataset::Query& query)
    : QObject(&window), window_(window), query_(query) {
  turns_.setInterval(0);
  connect(&turns_, &QTimer::timeout, this, [this] { ReadPart(); });
  // The first paint of any of the window's widgets: the window is on the screen.
  qApp->installEventFilter(this);
  // A window that is not painted (started minimised) must not keep the
  // file's read lock: other programs wait for it to write.
  QTimer::singleShot(kLatestStartMs, this, [this] { Start(); });
}

void PartReader::Start() {
  if (started_) return;
  started_ = true;
  qApp->removeEventFilter(this);
  turns_.start();
}

bool PartReader::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == &window_) {
    Start();  // its first turn comes once this paint is on the screen
  }
  return false;
}

void PartReader::ReadPart() {
  QElapsedTimer clock;
  clock.start();
  bool more = false;
  RunGuarded([&] { more = query_.ReadMore(partRows_); });
  if (!more) return turns_.stop();
  const qint64 took = std::max<qint64>(clock.nsecsElapsed(), 1);
  partRows_ = int(std::clamp<qint64>(qint64(partRows_) * kPartNs / took, 64, 1 << 16));
}

}  // namespace toolkit
