#pragma once
// Undo and redo of the user's changes to the Items table in this run. The
// history listens to the data module (it attaches itself for its lifetime):
// every committed row change made through the module's connection is
// recorded, those between the start and end of an ItemsStep as one step
// (a collect, an import, a fill, Purify), any other as a step of its own (a
// posted cell edit, a new row, a deleted row).
//
// Undo takes the last step back and Redo does it again, each through an
// ItemsWriter, so each goes in short committed batches and a row that
// another program changed since the step is never overwritten: that row is
// left as the file holds it and named in the outcome (as is a row to be put
// back whose sign another row holds by then), and it leaves the
// history, since neither direction fits it any more. What was taken back
// becomes the step to redo, and what was done again the step to undo; a new
// change of the user's empties the redo list. A failed write raises
// WriteFailed as the writer does; the rows taken back before it stay so and
// can be redone, the others stay to be undone.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "data/items_row.h"

class TDatModMain;

namespace mapping {

class UndoHistory : public ItemsChangeListener {
 public:
  explicit UndoHistory(TDatModMain& module);
  ~UndoHistory() override;
  UndoHistory(const UndoHistory&) = delete;
  UndoHistory& operator=(const UndoHistory&) = delete;

  struct Step {
    std::string label;
    std::vector<ItemsRowChange> changes;  // in the order they were committed
  };
  struct Outcome {
    std::string label;                  // of the step
    std::size_t rows = 0;               // rows taken back or done again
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
  void StepBegins(const std::string& label) override;
  void StepEnds() override;

 private:
  enum class Mode { Recording, Undoing, Redoing };
  Outcome Replay(std::vector<Step>& from, std::vector<Step>& to, Mode mode,
                 const Progress& progress);
  void Record(Step step);

  TDatModMain& module_;
  std::vector<Step> undo_, redo_;
  Step open_;      // the step being recorded or replayed
  int depth_ = 0;  // of nested ItemsSteps
  Mode mode_ = Mode::Recording;
};

// The label of a step that is one change of one row.
std::string SingleChangeLabel(const ItemsRowChange& change);

}  // namespace mapping
