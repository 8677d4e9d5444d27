#include "toolkit/simple_status_bar.h"

#include "toolkit/qt_text.h"

namespace toolkit {

SimpleStatusBar::SimpleStatusBar(QWidget* parent)
    : QStatusBar(parent), text_(new QLabel(this)), progress_(new QProgressBar(this)) {
  setSizeGripEnabled(true);
  addWidget(text_, 1);
  progress_->setMaximumWidth(240);
  addPermanentWidget(progress_);
  progress_->hide();
}

void SimpleStatusBar::ShowProgress(int done, int total, const QString& unit) {
  progress_->setFormat(unit.isEmpty() ? QStringLiteral("%v / %m")
                                      : QStringLiteral("%v / %m ") + unit);
  progress_->setRange(0, total);
  progress_->setValue(done);
  progress_->show();
}

void SimpleStatusBar::HideProgress() {
  progress_->hide();
}

void SimpleStatusBar::SetSimpleText(const std::string& text) {
  text_->setText(ToQt(text));
}

std::string SimpleStatusBar::SimpleText() const {
  return FromQt(text_->text());
}

}  // namespace toolkit
