#pragma once
// One Items row as the database holds it, every column, and what one committed
// write did to a row. The window's posts and every ItemsWriter tell a
// listener each row change once it is committed, so that a change can be
// taken back: a row is named by its `_id`, which is the table's row id.
//
// Values are read as dataset::ColumnValue reads them (an integer stays one,
// anything else is its text), so two images read from the database compare
// equal exactly when the database held the same values.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/stored_rules.h"
#include "dataset/value.h"

namespace dataset {
class Connection;
}

class ItemsStore;

// Every column of Items, in the order an image holds them.
inline constexpr std::array<std::string_view, 18> kItemsColumns = {"_id",
                                                                   "pkey",
                                                                   "itm_Fk_Subj",
                                                                   "itm_Ctrl",
                                                                   "itm_Title",
                                                                   "itm_Nm",
                                                                   "itm_Notes",
                                                                   "itm_KeyWords",
                                                                   "itm_DocFile",
                                                                   "itm_DatLastPrinted",
                                                                   "itm_DatGen",
                                                                   "itm_DatAlt",
                                                                   "itm_YNPrint",
                                                                   "itm_YNShow",
                                                                   "itm_VolgNr",
                                                                   "itm_HebrSign",
                                                                   "itm_PhoneticSign",
                                                                   "itm_LastSerial"};

struct ItemsRow {
  enum Column : std::size_t { Id = 0, Pkey = 1, Sign = 15, Rendering = 16 };
  std::vector<dataset::Value> values;  // one per column of kItemsColumns

  std::int64_t IdValue() const;
  // The sign as a message shows it; empty for a NULL sign.
  std::string SignText() const { return dataset::ValueText(values[Sign]); }
  bool operator==(const ItemsRow&) const = default;
};

// The row with `_id` = `id` as the database holds it now; nullopt when there is none.
std::optional<ItemsRow> ReadItemsRow(dataset::Connection& connection, std::int64_t id);

// Writes `row` over the row with its `_id`, every column. False when there
// is no such row, or the file did not take the change.
bool OverwriteItemsRow(dataset::Connection& connection, const ItemsRow& row);
// Inserts `row` with its own `_id` and `pkey`, unless a row has that `_id`
// or that sign by then; false when it was not inserted.
bool InsertItemsRowUnlessPresent(dataset::Connection& connection, const ItemsRow& row);
// False when there is no such row, or the file did not take the deletion.
bool DeleteItemsRow(dataset::Connection& connection, std::int64_t id);

// What one committed write did to one row: nullopt `before` for a row
// added, nullopt `after` for a row deleted.
struct ItemsRowChange {
  std::optional<ItemsRow> before, after;

  std::int64_t Id() const { return (after ? after : before)->IdValue(); }
  ItemsRowChange Reversed() const { return {after, before}; }
};

// What one committed store of a table's context rules did: nullopt for a
// table without rules.
struct RulesChange {
  std::optional<StoredRules> before, after;

  RulesChange Reversed() const { return {after, before}; }
};

// Hears every committed change of an Items row made through the data
// module's connection, each store of the context rules that is a change of
// the user's, and where a step of the user's begins and ends.
class ItemsChangeListener {
 public:
  virtual ~ItemsChangeListener() = default;
  virtual void RowChanged(const ItemsRowChange& change) = 0;
  // Left alone by a listener that only follows rows.
  virtual void RulesChanged(const RulesChange&) {}
  // Steps nest; the changes of the outermost one are one step.
  virtual void StepBegins(const std::string& label) = 0;
  virtual void StepEnds() = 0;
};

// The changes made while it lives are one step of the user's, named `label`,
// for `store`'s listener (if any).
class ItemsStep {
 public:
  ItemsStep(ItemsStore& store, const std::string& label);
  ~ItemsStep();
  ItemsStep(const ItemsStep&) = delete;
  ItemsStep& operator=(const ItemsStep&) = delete;

 private:
  ItemsChangeListener* listener_;
};
