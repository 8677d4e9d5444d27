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

QWidget* Parent() {
  return QApplication::activeWindow();
}

}  // namespace

void QtDialogs::ShowMessage(const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), Displayed(text),
                  QMessageBox::Ok, Parent());
  // Paths, versions and reasons are there to be copied.
  box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  box.exec();
}

bool QtDialogs::AskYesNo(const std::string& caption, const std::string& text) {
  return QMessageBox::question(Parent(), ToQt(caption), Displayed(text),
                               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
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
  QMessageBox::critical(Parent(), QApplication::applicationName(), Displayed(text));
}

}  // namespace toolkit
