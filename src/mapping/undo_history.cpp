#include "mapping/undo_history.h"

#include <algorithm>
#include <utility>

#include "common/escaped_text.h"
#include "data/items_store.h"
#include "mapping/items_writer.h"
#include "mapping/rules_step.h"
#include "platform/program_text.h"

namespace mapping {

namespace {

// The lines of a writer's message text that say a row was left alone, by reason.
void KeepRefused(std::string_view lines, UndoHistory::Outcome& outcome) {
  ForEachLine(lines, [&outcome](std::string_view line) {
    if (line.ends_with(TranslatedText("mapping", kMsgRefused)) ||
        line.ends_with(TranslatedText("mapping", kMsgNotTaken)))
      outcome.refused.emplace_back(line);
    if (line.ends_with(TranslatedText("mapping", kMsgSignHeld)))
      outcome.signHeld.emplace_back(line);
  });
}

}  // namespace

std::string SingleChangeLabel(const ItemsRowChange& change) {
  std::string sign;
  AppendMessageText(sign, (change.after ? change.after : change.before)->SignText());
  if (!change.before) return Formatted(Translated("mapping", "new row %1"), {sign});
  if (!change.after) return Formatted(Translated("mapping", "deletion of row %1"), {sign});
  return Formatted(Translated("mapping", "change of row %1"), {sign});
}

UndoHistory::UndoHistory(ItemsStore& store) : store_(store) {
  store_.itemsListener = this;
}

UndoHistory::~UndoHistory() {
  if (store_.itemsListener == this) store_.itemsListener = nullptr;
}

void UndoHistory::RowChanged(const ItemsRowChange& change) {
  if (depth_ > 0 || mode_ != Mode::Recording) {
    open_.changes.push_back(change);
    return;
  }
  Record({SingleChangeLabel(change), {change}, {}});
}

// Stores within one step merge: the step goes from the rules before the
// first to those after the last.
void UndoHistory::RulesChanged(const RulesChange& change) {
  if (depth_ == 0 && mode_ == Mode::Recording) {
    Record({Translated("mapping", "change of the context rules"), {}, change});
    return;
  }
  if (open_.rules)
    open_.rules->after = change.after;
  else
    open_.rules = change;
}

void UndoHistory::StepBegins(const std::string& label) {
  if (depth_++ == 0 && mode_ == Mode::Recording) open_ = {label, {}, {}};
}

void UndoHistory::StepEnds() {
  if (--depth_ > 0 || mode_ != Mode::Recording) return;
  Record(std::exchange(open_, {}));
}

void UndoHistory::Record(Step step) {
  if (step.changes.empty() && !step.rules) return;
  undo_.push_back(std::move(step));
  redo_.clear();
  if (Recorded) Recorded(undo_.back());
  if (Changed) Changed();
}

UndoHistory::Outcome UndoHistory::Undo(const Progress& progress) {
  return Replay(undo_, redo_, Mode::Undoing, progress);
}

UndoHistory::Outcome UndoHistory::Redo(const Progress& progress) {
  return Replay(redo_, undo_, Mode::Redoing, progress);
}

// The step's changes are taken back last first, then its rules; what the
// writer reports as committed, in its order, and the rules put back are the
// step of the other direction. The writer
// reports rows in the order they were handed in, so after a failed write the
// first changes of the step, as many as were not reported, are still to do.
UndoHistory::Outcome UndoHistory::Replay(std::vector<Step>& from, std::vector<Step>& to, Mode mode,
                                         const Progress& progress) {
  Outcome outcome;
  if (from.empty()) return outcome;
  Step step = std::move(from.back());
  from.pop_back();
  outcome.label = step.label;
  mode_ = mode;
  open_ = {step.label, {}, {}};
  bool rulesLeft = step.rules.has_value();  // until they are put back or refused
  bool rulesRefused = false;
  const auto settle = [&] {
    mode_ = Mode::Recording;
    outcome.rows = open_.changes.size();
    const size_t reported =
        outcome.rows + outcome.refused.size() - (rulesRefused ? 1 : 0) + outcome.signHeld.size();
    if (reported < step.changes.size() || rulesLeft) {
      step.changes.resize(step.changes.size() - reported);
      if (!rulesLeft) step.rules.reset();
      from.push_back(std::move(step));
    }
    if (!open_.changes.empty() || open_.rules) to.push_back(std::exchange(open_, {}));
    if (Changed) Changed();
  };
  try {
    {
      ItemsWriter writer(store_, {[&](std::string_view lines) { KeepRefused(lines, outcome); },
                                  [](const std::string&) {}});
      size_t handedIn = 0;
      for (auto it = step.changes.rbegin(); it != step.changes.rend(); ++it) {
        writer.Revert(*it);
        if (progress) progress(++handedIn, step.changes.size());
      }
      writer.Commit();
    }
    if (step.rules) {
      if (ReplayRules(step.rules->Reversed())) {
        open_.rules = step.rules->Reversed();
        outcome.rules = true;
      } else {
        outcome.refused.push_back(TranslatedText("mapping", kMsgRulesRefused));
        rulesRefused = true;
      }
      rulesLeft = false;
    }
  } catch (...) {
    settle();
    throw;
  }
  settle();
  return outcome;
}

bool UndoHistory::ReplayRules(const RulesChange& change) {
  if (!SameRules(ReadStoredRules(store_), change.before)) return false;
  PutRules(store_, change.after);
  return true;
}

}  // namespace mapping
