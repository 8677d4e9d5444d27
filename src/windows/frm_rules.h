#pragma once
// The window "Context rules": the open table's rules in their order, each
// with its comment, switched on or off by its box, moved, changed, added and
// removed; below them a sample converted through the table and the rules,
// word by word. Every change is stored in the database at once, as one step
// that the main window's Edit -> Undo takes back; a rule that cannot be read
// is refused with its reason and nothing is stored.
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "data/stored_rules.h"
#include "mapping/rules_file.h"
#include "mapping/sign_map.h"
#include "platform/program_text.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class RulesSampleView;
class TDatModMain;
class TZLFormPosSize;
namespace engine {
class ContextRules;
}

// Shown when a typed rule cannot be read, above the reason.
inline const std::string kMsgRuleRefused =
    LV_TEXT("TfrmRules", "This rule cannot be read; nothing was stored:");
// Shown above the reasons when the table's stored rules cannot be read.
inline const std::string kMsgStoredRulesUnreadable =
    LV_TEXT("TfrmRules", "The table's rules cannot be read; they cannot be changed here:");

class TfrmRules : public QWidget {
  Q_OBJECT

 public:
  // Creates the window on first use, owned by the application object, and
  // shows it without waiting.
  static void ShowForm();

  explicit TfrmRules(QWidget* parent = nullptr);
  ~TfrmRules() override;

  // Reads the open table's signs and rules again, keeping the selected rule.
  void ReadTable();

  void lstRulesItemChanged(QTableWidgetItem* item);
  void lstRulesSelectionChanged();
  void btnUpClick();
  void btnDownClick();
  void btnRemoveClick();
  void btnAddClick();
  void btnChangeClick();

  QLabel* lblSource;
  QLabel* lblProblem;
  QTableWidget* lstRules;
  QPushButton* btnUp;
  QPushButton* btnDown;
  QPushButton* btnRemove;
  QLineEdit* edtRule;
  QLineEdit* edtComment;
  QPushButton* btnAdd;
  QPushButton* btnChange;
  RulesSampleView* sample;

 protected:
  void showEvent(QShowEvent* event) override;
  // The table may have changed in the main window meanwhile.
  void changeEvent(QEvent* event) override;

 private:
  QWidget* BuildRulesPart();
  void ReadRules();
  void FillList();
  int Selected() const;
  void Select(int index);
  void Move(int by);
  // The rule in the edit boxes; nullopt when it cannot be read (the user is told).
  std::optional<mapping::RuleEntry> EditedRule(int index);
  // Stores `rules` as one step named `label` and selects rule `select`.
  void StoreAs(const std::string& label, const mapping::RulesText& rules, int select);

  TDatModMain* module_ = nullptr;
  std::optional<StoredRules> stored_;  // as the table holds them
  mapping::RulesText rules_;           // read from stored_
  bool readable_ = true;               // stored_ could be read
  std::optional<mapping::SignMap> table_;
  std::unique_ptr<engine::ContextRules> engineRules_;
  std::unique_ptr<TZLFormPosSize> ZLFormPosSize1;  // last: stores the geometry first
};

// The one rules window; null until it is first shown.
extern QPointer<TfrmRules> frmRules;
