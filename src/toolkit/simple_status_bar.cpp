#include "toolkit/simple_status_bar.h"

#include "toolkit/qt_text.h"

namespace toolkit {

SimpleStatusBar::SimpleStatusBar(QWidget* parent) : QStatusBar(parent), text_(new QLabel(this)) {
  setSizeGripEnabled(true);
  addWidget(text_, 1);
}

void SimpleStatusBar::SetSimpleText(const std::string& text) { text_->setText(ToQt(text)); }

std::string SimpleStatusBar::SimpleText() const { return FromQt(text_->text()); }

}  // namespace toolkit
