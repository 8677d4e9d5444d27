#pragma once
// Filling the Items table from a scheme: every row whose rendering is the
// placeholder "%", empty or NULL (with `replace`, every row) gets the
// scheme's rendering of its sign. PlanFill reads the rows once and composes,
// writing nothing, so the counts can be shown before anything is written;
// WriteFill hands the planned renderings to an ItemsWriter, which writes
// them in its short batches, each row only while it still holds what was
// read: a row that another program changed meanwhile is kept as that
// program left it. Everything counted as filled is committed when WriteFill
// returns; a failed write raises WriteFailed as the writer does, the rows
// committed before it staying.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dataset/value.h"
#include "mapping/scheme.h"

class ItemsStore;

namespace mapping {

class ItemsWriter;

// Whether a rendering is one the user has not typed yet.
bool IsUnfilled(const dataset::Value& rendering);

struct FillReport {
  struct NotComposed {
    std::string sign;
    std::string problem;
  };
  std::uint64_t filled = 0;  // written and committed
  std::uint64_t kept = 0;    // already had a rendering (or, replacing, the scheme's own)
  std::vector<NotComposed> notComposed;  // in the table's order; these rows are unchanged
  bool stopped = false;                  // the progress asked to stop
};

struct FillPlan {
  struct Row {
    std::int64_t id;
    std::string sign;
    dataset::Value rendering;  // as read
    std::string composed;
  };
  std::vector<Row> rows;  // to be filled, in the table's order
  std::uint64_t kept = 0;
  std::vector<FillReport::NotComposed> notComposed;
};

// The rows of the table as `store`'s connection reads it now.
FillPlan PlanFill(ItemsStore& store, const Scheme& scheme, bool replace);

// Told the rows written of the rows planned; false stops there, and the rows
// not yet written stay as they are.
using FillProgress = std::function<bool(std::size_t done, std::size_t total)>;

FillReport WriteFill(ItemsWriter& writer, const FillPlan& plan, const FillProgress& progress = {});

}  // namespace mapping
