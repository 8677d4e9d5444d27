#pragma once
// The strip under the main window's phonetic box: the word under the cursor
// of the Hebrew box explained as lorvanta-convert --explain explains it (its
// signs with their table renderings, the rules that fired, the result), also
// as its tooltip. It reads the table's signs and rules when first needed and
// again after Refresh (the main window calls it when the table or the rules
// changed); it is empty without a database or a word under the cursor.
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <memory>
#include <optional>

#include "mapping/sign_map.h"

namespace engine {
class ContextRules;
}

class WordExplanationStrip : public QPlainTextEdit {
  Q_DECLARE_TR_FUNCTIONS(WordExplanationStrip)

 public:
  // Follows the cursor of `hebrew`.
  WordExplanationStrip(QPlainTextEdit& hebrew, QWidget* parent);
  ~WordExplanationStrip() override;

  // The table's signs and rules are read again, and the word explained again.
  void Refresh();
  void Update();

 private:
  // False when there is no database, or its rules cannot be read (then said).
  bool ReadTable();

  QPlainTextEdit& hebrew_;
  QString shownWord_;
  std::optional<mapping::SignMap> table_;
  std::unique_ptr<engine::ContextRules> rules_;
};
