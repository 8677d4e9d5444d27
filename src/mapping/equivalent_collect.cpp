#include "mapping/equivalent_collect.h"

#include "common/escaped_text.h"
#include "data/items_store.h"
#include "dataset/bind_value.h"
#include "dataset/connection.h"
#include "platform/program_text.h"

namespace mapping {

EquivalentCollect::EquivalentCollect(ItemsStore& store, ItemsWriter& writer) : writer_(writer) {
  sqlite::Statement& signs = store.Connection().Cached(
      "select itm_HebrSign from Items where itm_HebrSign is not null order by itm_HebrSign");
  while (signs.Step()) {
    const dataset::Value sign = dataset::ColumnValue(signs, 0);
    if (const auto* text = std::get_if<std::string>(&sign)) signs_.Add(*text);
  }
  signs.Reset();
  store.Transaction().ReleaseReadLock();
}

void EquivalentCollect::Collect(std::string_view sign) {
  if (!writer_.Holds(sign)) {
    if (const std::string* other = signs_.Find(sign)) {
      writer_.Say(MessageText(sign) + TranslatedText("mapping", cns_MsgBestaatAl) + " (" +
                  MessageText(*other) + ")");
      return;
    }
  }
  writer_.Collect(sign);
  signs_.Add(sign);
}

}  // namespace mapping
