#include "app/items_sign_table.h"

#include "common/text_codec.h"
#include "data/datamodule.h"

bool TItemsSignTable::Find(const std::u16string& sign) {
  return module_.SQLQryItems.Locate("itm_HebrSign", Utf16ToUtf8(sign));
}

std::u16string TItemsSignTable::getphonetic(const std::u16string& lInput) {
  if (!Find(lInput)) return u"#";
  return module_.SQLQryItemsitm_PhoneticSign.AsUtf16();
}

void TItemsSignTable::InsertInTable(const std::u16string& lInput) {
  std::string message = Utf16ToUtf8(lInput);
  if (Find(lInput)) {
    message += cns_MsgBestaatAl;
  } else {
    module_.SQLQryItems.Insert();
    module_.SQLQryItemsitm_HebrSign.SetAsUtf16(lInput);
    // Another program on the same file may have stored the sign meanwhile.
    message += module_.PostCollectedSign() ? cns_MsgToegevoegd : cns_MsgBestaatAl;
  }
  doMessage_(message);
}
