#include "toolkit/escape_closes.h"

#include <QKeyEvent>
#include <QWidget>

namespace toolkit {

namespace {

// A key press a control did not take travels up to its window, through
// the window's event filters.
class EscapeCloses : public QObject {
 public:
  explicit EscapeCloses(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_ || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
    window_->close();
    return true;
  }

 private:
  QWidget* window_;
};

}  // namespace

void CloseOnEscape(QWidget* window) {
  new EscapeCloses(window);
}

}  // namespace toolkit
