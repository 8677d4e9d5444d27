#include "mapping/equivalent_collect.h"

#include "common/escaped_text.h"
#include "data/datamodule.h"
#include "platform/program_text.h"

namespace mapping {

EquivalentCollect::EquivalentCollect(TDatModMain& module, ItemsWriter& writer) : writer_(writer) {
  dataset::Query& items = module.SQLQryItems;
  const int column = module.SQLQryItemsitm_HebrSign.Index();
  for (int row = 0; row < items.RecordCount(); ++row)
    if (const auto* sign = std::get_if<std::string>(&items.RowValue(row, column)))
      signs_.Add(*sign);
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
