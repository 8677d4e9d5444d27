#include "toolkit/qt_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "toolkit/qt_text.h"

namespace toolkit {
namespace {

// Message texts separate their lines with CR LF or a lone CR; a message box
// breaks lines at LF only.
QString Displayed(const std::string& text) {
  QString shown = ToQt(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

// A window of the program that keeps itself above the others (the viewer),
// if one shows.
QWidget* WindowOnTop() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
      return window;
  return nullptr;
}

// A dialog belongs to the window on top, if one shows, so that it opens
// above it: one behind it would block every window unseen.
QWidget* Parent() {
  if (QWidget* onTop = WindowOnTop()) return onTop;
  return QApplication::activeWindow();
}

// A message box that shows above every window of the program; it keeps
// above the window on top too.
int Shown(QMessageBox::Icon icon, const QString& caption, const std::string& text,
          QMessageBox::StandardButtons buttons) {
  QMessageBox box(icon, caption, Displayed(text), buttons, Parent());
  if (WindowOnTop()) box.setWindowFlag(Qt::WindowStaysOnTopHint);
  // Paths, versions and reasons are there to be copied.
  box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  return box.exec();
}

// The caption of the program's own messages.
QString ProgramCaption() {
  return QCoreApplication::translate("QtDialogs", "lorvanta");
}

}  // namespace

void QtDialogs::ShowMessage(const std::string& text) {
  Shown(QMessageBox::NoIcon, ProgramCaption(), text, QMessageBox::Ok);
}

bool QtDialogs::AskYesNo(const std::string& caption, const std::string& text) {
  return Shown(QMessageBox::Question, ToQt(caption), text, QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
}

std::optional<std::string> QtDialogs::ChooseFileToOpen(const std::string& folder) {
  const QString chosen = QFileDialog::getOpenFileName(Parent(), QString(), ToQt(folder));
  if (chosen.isEmpty()) return std::nullopt;
  return FromQt(QDir::toNativeSeparators(chosen));
}

std::optional<std::string> QtDialogs::ChooseFileToSave(const std::string& suggestedName) {
  const QString chosen = QFileDialog::getSaveFileName(Parent(), QString(), ToQt(suggestedName));
  if (chosen.isEmpty()) return std::nullopt;
  return FromQt(QDir::toNativeSeparators(chosen));
}

std::optional<std::string> QtDialogs::ChooseFolder(const std::string& presetFileName) {
  const QString start =
      presetFileName.empty() ? QString() : QFileInfo(ToQt(presetFileName)).absolutePath();
  const QString chosen = QFileDialog::getExistingDirectory(Parent(), QString(), start);
  if (chosen.isEmpty()) return std::nullopt;
  return FromQt(QDir::toNativeSeparators(chosen));
}

void QtDialogs::ShowErrorReport(const std::string& text) {
  Shown(QMessageBox::Critical, ProgramCaption(), text, QMessageBox::Ok);
}

}  // namespace toolkit
