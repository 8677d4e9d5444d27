/*
 * Keeps rows in order as a list of runs, each holding at most kRunMax rows, so an insert or erase
 * shifts only the rows of one run. counts_ is a binary indexed tree over the run sizes, indexed
 * from 1. It turns a position into a run and slot, and a run into the number of rows before it, in
 * logarithmic steps. Each row records its run and slot and each run its ordinal; Renumber and
 * Rebuild keep these current after every change. At and PositionOf cache the last lookup, and any
 * change to the counts clears that cache.
 */
#include "dataset/row_list.h"

#include <algorithm>
#include <bit>
#include <iterator>

namespace dataset {
namespace {

// A run is split in two when it grows past this; loaded runs start half as
// long, so that inserts anywhere find room before a split.
constexpr size_t kRunMax = 128;
constexpr size_t kRunLoaded = kRunMax / 2;

}  // namespace

RowList::RowList() = default;
RowList::~RowList() = default;

void RowList::Renumber(RowRun& run, int fromSlot) const {
  for (size_t slot = size_t(fromSlot); slot < run.rows.size(); ++slot) {
    run.rows[slot]->run = &run;
    run.rows[slot]->slot = int(slot);
  }
}

// Builds the tree in one pass by adding each node into its parent i + (i & -i). Run sizes 64, 64
// and 10 give counts_[1]=64, [2]=128 and [3]=10.
void RowList::Rebuild() {
  const size_t runs = runs_.size();
  counts_.assign(runs + 1, 0);
  for (size_t i = 1; i <= runs; ++i) {
    runs_[i - 1]->ordinal = int(i - 1);
    counts_[i] += int(runs_[i - 1]->rows.size());
    if (const size_t parent = i + (i & -i); parent <= runs) counts_[parent] += counts_[i];
  }
  lastPosition_ = -1;
}

void RowList::AddToCount(int run, int delta) {
  for (size_t i = size_t(run) + 1; i < counts_.size(); i += i & -i) counts_[i] += delta;
  lastPosition_ = -1;
}

// Counts the rows in runs 0 to run-1; RowsBefore(2) is 128 in the example above.
int RowList::RowsBefore(int run) const {
  int rows = 0;
  for (size_t i = size_t(run); i > 0; i -= i & -i) rows += counts_[i];
  return rows;
}

// Descends the tree from the largest power of two, keeping the longest prefix of runs that still
// lies before position. With sizes 64, 64 and 10, position 130 gives run 2 and slot 2. position
// must be below the row count.
std::pair<int, int> RowList::Find(int position) const {
  size_t run = 0;
  int rest = position;
  for (size_t step = std::bit_floor(runs_.size()); step > 0; step >>= 1) {
    if (run + step < counts_.size() && counts_[run + step] <= rest) {
      run += step;
      rest -= counts_[run];
    }
  }
  return {int(run), rest};
}

Row& RowList::At(int position) const {
  if (position != lastPosition_) {
    const auto [run, slot] = Find(position);
    lastRow_ = runs_[size_t(run)]->rows[size_t(slot)].get();
    lastPosition_ = position;
  }
  return *lastRow_;
}

// Also sets the cache, so a following At with this position needs no search.
int RowList::PositionOf(const Row& row) const {
  const int position = RowsBefore(row.run->ordinal) + row.slot;
  lastPosition_ = position;
  lastRow_ = const_cast<Row*>(&row);
  return position;
}

bool RowList::Before(const Row& a, const Row& b) const {
  if (a.run == b.run) return a.slot < b.slot;
  return a.run->ordinal < b.run->ordinal;
}

void RowList::Assign(std::vector<std::unique_ptr<Row>> rows) {
  runs_.clear();
  size_ = 0;
  Append(std::move(rows));
}

void RowList::Append(std::vector<std::unique_ptr<Row>> rows) {
  size_ += int(rows.size());
  // Rows go into runs of 64, with any remainder in a shorter last run. The extra reserved slot
  // holds a run's 129th row until it is split.
  for (size_t first = 0; first < rows.size(); first += kRunLoaded) {
    auto run = std::make_unique<RowRun>();
    const size_t end = std::min(rows.size(), first + kRunLoaded);
    run->rows.reserve(kRunMax + 1);
    for (size_t i = first; i < end; ++i) run->rows.push_back(std::move(rows[i]));
    Renumber(*run, 0);
    runs_.push_back(std::move(run));
  }
  Rebuild();
}

Row& RowList::Insert(int position, std::unique_ptr<Row> row) {
  if (runs_.empty()) {
    runs_.push_back(std::make_unique<RowRun>());
    runs_.back()->rows.reserve(kRunMax + 1);
    Rebuild();
  }
  // The end of the table lies in the last run, past its last row.
  const auto [run, slot] = position == size_
                               ? std::pair{int(runs_.size()) - 1, int(runs_.back()->rows.size())}
                               : Find(position);
  RowRun& into = *runs_[size_t(run)];
  Row& inserted = *row;
  into.rows.insert(into.rows.begin() + slot, std::move(row));
  Renumber(into, slot);
  ++size_;
  AddToCount(run, 1);
  if (into.rows.size() > kRunMax) SplitRun(run);
  return inserted;
}

std::unique_ptr<Row> RowList::Erase(int position) {
  const auto [run, slot] = Find(position);
  RowRun& from = *runs_[size_t(run)];
  std::unique_ptr<Row> row = std::move(from.rows[size_t(slot)]);
  from.rows.erase(from.rows.begin() + slot);
  Renumber(from, slot);
  --size_;
  AddToCount(run, -1);
  if (from.rows.empty()) DropRun(run);
  // The erased row is detached from every run, and ownership passes to the caller.
  row->run = nullptr;
  return row;
}

void RowList::SplitRun(int run) {
  RowRun& full = *runs_[size_t(run)];
  auto second = std::make_unique<RowRun>();
  second->rows.reserve(kRunMax + 1);
  // A run of 129 rows splits into 64 and 65.
  const auto half = full.rows.begin() + std::ptrdiff_t(full.rows.size() / 2);
  std::move(half, full.rows.end(), std::back_inserter(second->rows));
  full.rows.erase(half, full.rows.end());
  Renumber(*second, 0);
  runs_.insert(runs_.begin() + run + 1, std::move(second));
  Rebuild();
}

void RowList::DropRun(int run) {
  runs_.erase(runs_.begin() + run);
  Rebuild();
}

}  // namespace dataset
