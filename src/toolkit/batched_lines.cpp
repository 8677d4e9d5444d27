#include "toolkit/batched_lines.h"

#include <QPlainTextEdit>

namespace toolkit {

void BatchedLines::Flush() {
  if (pending_.isEmpty()) return;
  memo_->appendPlainText(pending_.join(QLatin1Char('\n')));
  pending_.clear();
}

}  // namespace toolkit
