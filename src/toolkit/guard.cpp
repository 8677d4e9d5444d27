#include "toolkit/guard.h"

#include <QTimer>

#include "common/dialogs.h"
#include "platform/program_text.h"

namespace toolkit {

void ReportError(const std::exception& error) {
  Dialogs().ShowErrorReport(error.what());
}

void ReportUnknownError() {
  Dialogs().ShowErrorReport(Translated("toolkit", "Unknown error"));
}

void ReportAfterThisEvent(QObject* context, const std::string& text) {
  QTimer::singleShot(0, context, [text] { Dialogs().ShowErrorReport(text); });
}

}  // namespace toolkit
