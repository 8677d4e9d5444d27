#pragma once
// A status bar with one simple text and no panels.
#include <QLabel>
#include <QStatusBar>
#include <string>

namespace toolkit {

class SimpleStatusBar : public QStatusBar {
 public:
  explicit SimpleStatusBar(QWidget* parent = nullptr);
  void SetSimpleText(const std::string& text);
  std::string SimpleText() const;

 private:
  QLabel* text_;
};

}  // namespace toolkit
