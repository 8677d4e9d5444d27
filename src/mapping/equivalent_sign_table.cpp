#include "mapping/equivalent_sign_table.h"

#include "common/text_codec.h"
#include "data/datamodule.h"

namespace mapping {

EquivalentSignTable::EquivalentSignTable(TDatModMain& module, TItemsSignTable& exact,
                                         TItemsSignTable::MessageSink doMessage)
    : module_(module), exact_(exact), doMessage_(std::move(doMessage)) {
  dataset::Query& items = module_.SQLQryItems;
  const int column = module_.SQLQryItemsitm_HebrSign.Index();
  for (int row = 0; row < items.RecordCount(); ++row)
    if (const auto* sign = std::get_if<std::string>(&items.RowValue(row, column)))
      signs_.Add(*sign);
}

std::u16string EquivalentSignTable::getphonetic(const std::u16string& lInput) {
  if (exact_.Find(lInput)) return module_.SQLQryItemsitm_PhoneticSign.AsUtf16();
  const std::string* other = signs_.Find(Utf16ToUtf8(lInput));
  return other ? exact_.getphonetic(Utf8ToUtf16(*other)) : u"#";
}

void EquivalentSignTable::InsertInTable(const std::u16string& lInput) {
  const std::string sign = Utf16ToUtf8(lInput);
  if (!exact_.Find(lInput)) {
    if (const std::string* other = signs_.Find(sign)) {
      doMessage_(sign + cns_MsgBestaatAl + " (" + *other + ")");
      return;
    }
  }
  exact_.InsertInTable(lInput);
  signs_.Add(sign);
}

}  // namespace mapping
