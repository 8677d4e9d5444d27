#pragma once
// A memo that takes message lines faster than they can be shown: appending
// and scrolling once per line costs far more than the work that makes the
// lines, so lines gather here and go into the memo together, in one append,
// whenever the owner flushes (at screen rate, and when the work ends).
#include <QStringList>

class QPlainTextEdit;

namespace toolkit {

class BatchedLines {
 public:
  explicit BatchedLines(QPlainTextEdit* memo) : memo_(memo) {}
  void Add(const QString& line) { pending_.append(line); }
  // Puts the gathered lines into the memo.
  void Flush();

 private:
  QPlainTextEdit* memo_;
  QStringList pending_;
};

}  // namespace toolkit
