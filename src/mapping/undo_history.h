#pragma once
// Undo and redo of the user's changes to the Items table and to the table's
// context rules in this run. The history listens to the items store (it
// attaches itself for its lifetime): every committed row change made through
// the store's connection is recorded, those between the start and end of an
// ItemsStep as one step (a collect, an import, a fill, Purify, a change of
// the rules), any other as a step of its own (a posted cell edit, a new row,
// a deleted row).
//
// Undo takes the last step back and Redo does it again, each through an
// ItemsWriter, so each goes in short committed batches and a row that
// another program changed since the step is never overwritten: that row is
// left as the database holds it and named in the outcome (as is a row to be put
// back whose sign another row holds by then), and it leaves the
// history, since neither direction fits it any more. What was taken back
// becomes the step to redo, and what was done again the step to undo; a new
// change of the user's empties the redo list. A failed write raises
// WriteFailed as the writer does; the rows taken back before it stay so and
// can be redone, the others stay to be undone. The rules of a step are put
// back after its rows, only while the database still holds what the step left
// (else they are named in the outcome as such a row is).
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/items_row.h"
#include "platform/program_text.h"

class ItemsStore;

namespace mapping {

class UndoHistory : public ItemsChangeListener {
 public:
  explicit UndoHistory(ItemsStore& store);
  ~UndoHistory() override;
  UndoHistory(const UndoHistory&) = delete;
  UndoHistory& operator=(const UndoHistory&) = delete;

  struct Step {
    std::string label;
    std::vector<ItemsRowChange> changes;  // in the order they were committed
    std::optional<RulesChange> rules;     // from before the step's first store to after its last
  };
  struct Outcome {
    std::string label;                  // of the step
    std::size_t rows = 0;               // rows taken back or done again
    bool rules = false;                 // the step's rules were put back
    std::vector<std::string> refused;   // a line for each row another program changed since
    std::vector<std::string> signHeld;  // a line for each row not put back: its sign is taken
  };
  using Progress = std::function<void(std::size_t done, std::size_t total)>;

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  // The label of the step Undo or Redo would take; empty when there is none.
  std::string UndoLabel() const { return undo_.empty() ? "" : undo_.back().label; }
  std::string RedoLabel() const { return redo_.empty() ? "" : redo_.back().label; }
  Outcome Undo(const Progress& progress = {});
  Outcome Redo(const Progress& progress = {});

  // Runs whenever a step was recorded, undone or redone.
  std::function<void()> Changed;
  // Runs with each step of the user's as it is recorded (before Changed).
  std::function<void(const Step&)> Recorded;

  void RowChanged(const ItemsRowChange& change) override;
  void RulesChanged(const RulesChange& change) override;
  void StepBegins(const std::string& label) override;
  void StepEnds() override;

 private:
  enum class Mode { Recording, Undoing, Redoing };
  Outcome Replay(std::vector<Step>& from, std::vector<Step>& to, Mode mode,
                 const Progress& progress);
  void Record(Step step);
  // Puts back the rules of `step`'s direction; false when another program changed them since.
  bool ReplayRules(const RulesChange& change);

  ItemsStore& store_;
  std::vector<Step> undo_, redo_;
  Step open_;      // the step being recorded or replayed
  int depth_ = 0;  // of nested ItemsSteps
  Mode mode_ = Mode::Recording;
};

// The line of an outcome for rules another program changed since.
inline const std::string kMsgRulesRefused = LV_TEXT(
    "mapping",
    "context rules: another program changed them since; they were left as the file holds them");

// The label of a step that is one change of one row.
std::string SingleChangeLabel(const ItemsRowChange& change);

}  // namespace mapping
