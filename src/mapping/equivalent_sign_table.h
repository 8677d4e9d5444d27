#pragma once
// The Items table with mark order ignored where no row holds a sign
// exactly: a sign without an exact row uses the first row canonically
// equivalent to it (exact rows always win). Collecting such a sign adds
// nothing and reports "<sign> : Deze waarde bestaat al (<row's sign>)".
#include <string>

#include "app/items_sign_table.h"
#include "engine/mark_order.h"

namespace mapping {

class EquivalentSignTable : public engine::SignTable {
 public:
  // `exact` searches and collects on `module`'s Items query.
  EquivalentSignTable(TDatModMain& module, TItemsSignTable& exact,
                      TItemsSignTable::MessageSink doMessage);

  std::u16string getphonetic(const std::u16string& lInput) override;
  void InsertInTable(const std::u16string& lInput) override;

 private:
  TDatModMain& module_;
  TItemsSignTable& exact_;
  TItemsSignTable::MessageSink doMessage_;
  engine::EquivalentSigns signs_;
};

}  // namespace mapping
