#pragma once
// A status bar with one simple text and no panels, and a progress bar that
// shows only while a long walk over a table runs. The text may have a second
// line, for the reason of a failure.
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <string>

namespace toolkit {

class SimpleStatusBar : public QStatusBar {
 public:
  explicit SimpleStatusBar(QWidget* parent = nullptr);
  void SetSimpleText(const std::string& text);
  std::string SimpleText() const;

  // Shows `done` of `total` in the progress bar, followed by what it counts
  // (such as "signs") when given.
  void ShowProgress(int done, int total, const QString& unit = {});
  void HideProgress();
  QProgressBar* Progress() const { return progress_; }

 private:
  QLabel* text_;
  QProgressBar* progress_;
};

}  // namespace toolkit
