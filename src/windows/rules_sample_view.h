#pragma once
// The rules window's sample: a box of pointed Hebrew the user may type in
// (Genesis 1:1-5 to start with), its conversion through the table and its
// context rules, and every word's explanation, all updated as the user types
// and whenever the window hands it other rules or another table.
#include <QCoreApplication>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
namespace engine {
class ContextRules;
}
namespace mapping {
class SignMap;
}

class RulesSampleView : public QWidget {
  Q_DECLARE_TR_FUNCTIONS(RulesSampleView)

 public:
  explicit RulesSampleView(QWidget* parent);

  // Converts with `table` and `rules` (both kept by the caller while shown);
  // with no table the conversion and the explanation stay empty.
  void Show(const mapping::SignMap* table, engine::ContextRules* rules);
  void Update();

  QPlainTextEdit* mmSample;
  QPlainTextEdit* mmSampleResult;
  QPlainTextEdit* mmExplain;

 private:
  const mapping::SignMap* table_ = nullptr;
  engine::ContextRules* rules_ = nullptr;
};
