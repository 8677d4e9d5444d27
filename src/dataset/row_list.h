#pragma once
// The rows of a query in their order, owned here. A row inserted or removed
// moves no other row and renumbers none but a few neighbours: the rows sit
// in short runs, and the run sizes in a Fenwick tree, so the row at a
// position and the position of a row are found in steps that grow with the
// logarithm of the table's size, whatever the table's size, and an insert at
// one end costs the same as one in the middle.
//
// Positions are 0-based. Every operation taking a position requires one in
// range (for Insert, up to Size()); a row handed to PositionOf must belong
// to this list.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "dataset/value.h"

namespace dataset {

struct RowRun;

struct Row {
  std::uint64_t id;
  std::vector<Value> values;
  RowRun* run = nullptr;  // the run holding the row; kept by RowList
  int slot = 0;           // the row's place in its run; kept by RowList
};

class RowList {
 public:
  RowList();
  ~RowList();
  RowList(const RowList&) = delete;
  RowList& operator=(const RowList&) = delete;

  int Size() const { return size_; }
  bool Empty() const { return size_ == 0; }
  Row& At(int position) const;
  int PositionOf(const Row& row) const;
  // Whether `a` stands before `b`.
  bool Before(const Row& a, const Row& b) const;

  // Takes the rows in their order, replacing the ones held.
  void Assign(std::vector<std::unique_ptr<Row>> rows);
  // Takes the rows in their order after the ones held.
  void Append(std::vector<std::unique_ptr<Row>> rows);
  void Clear() { Assign({}); }
  Row& Insert(int position, std::unique_ptr<Row> row);
  std::unique_ptr<Row> Erase(int position);

  // Calls `visit` for every row in order.
  template <class Visit>
  void ForEach(Visit&& visit) const;

 private:
  void Renumber(RowRun& run, int fromSlot) const;
  void AddToCount(int run, int delta);
  void Rebuild();
  void SplitRun(int run);
  void DropRun(int run);
  // The run holding `position`, and the position's place in it.
  std::pair<int, int> Find(int position) const;
  int RowsBefore(int run) const;

  std::vector<std::unique_ptr<RowRun>> runs_;
  std::vector<int> counts_;  // Fenwick tree over the runs' sizes, 1-based
  int size_ = 0;
  // The last row found by position: the current row is asked for again and again.
  mutable int lastPosition_ = -1;
  mutable Row* lastRow_ = nullptr;
};

struct RowRun {
  std::vector<std::unique_ptr<Row>> rows;
  int ordinal = 0;  // the run's place among the runs
};

template <class Visit>
void RowList::ForEach(Visit&& visit) const {
  for (const auto& run : runs_)
    for (const auto& row : run->rows) visit(*row);
}

}  // namespace dataset
