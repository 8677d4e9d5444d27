#pragma once
// Collecting with mark order ignored where no row holds a sign exactly: a
// sign the table lacks that is canonically equivalent to a row's sign adds
// nothing and is reported "<sign> : Deze waarde bestaat al (<row's sign>)";
// every other sign is collected as the writer collects it.
#include <string_view>

#include "engine/mark_order.h"
#include "mapping/items_writer.h"

class ItemsStore;

namespace mapping {

class EquivalentCollect {
 public:
  // The table's signs as `store`'s connection reads them now, in the order
  // the Items query shows them (the first of two equivalent ones is named).
  EquivalentCollect(ItemsStore& store, ItemsWriter& writer);

  void Collect(std::string_view sign);

 private:
  ItemsWriter& writer_;
  engine::EquivalentSigns signs_;
};

}  // namespace mapping
