/*
 * A five-millisecond timer polls for the active modal widget. When that widget is a visible
 * QMessageBox, its text, parent and stays-on-top flag are appended to `shown`, and the box is
 * closed through its first accepting or Yes button.
 */
#include "gui/real_message_boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

RealMessageBoxes::RealMessageBoxes() {
  watch_.setInterval(5);
  QObject::connect(&watch_, &QTimer::timeout, [this] { AnswerOpenBox(); });
  watch_.start();
}

std::vector<std::string> RealMessageBoxes::Texts() const {
  std::vector<std::string> texts;
  texts.reserve(shown.size());
  for (const Shown& box : shown) texts.push_back(box.text);
  return texts;
}

void RealMessageBoxes::AnswerOpenBox() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (!box || !box->isVisible()) return;
  shown.push_back({box->text().toStdString(), box->parentWidget(),
                   box->windowFlags().testFlag(Qt::WindowStaysOnTopHint)});
  for (QAbstractButton* button : box->buttons()) {
    const QMessageBox::ButtonRole role = box->buttonRole(button);
    if (role == QMessageBox::AcceptRole || role == QMessageBox::YesRole) return button->click();
  }
  // With no accepting or Yes button, rejecting hides the box, so the next tick does not record it
  // again.
  box->reject();
}
