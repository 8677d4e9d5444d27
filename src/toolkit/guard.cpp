#include "toolkit/guard.h"

#include "common/dialogs.h"

namespace toolkit {

void ReportError(const std::exception& error) {
  Dialogs().ShowErrorReport(error.what());
}

void ReportUnknownError() {
  Dialogs().ShowErrorReport("Unknown error");
}

}  // namespace toolkit
