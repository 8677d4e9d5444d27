/*
 * Looks up and adds signs in the Items query of module_. UTF-16 input is converted to UTF-8 for
 * the query, and each add reports one message through doMessage_.
 */
#include "app/items_sign_table.h"

#include "common/text_codec.h"
#include "data/datamodule.h"

bool TItemsSignTable::Find(const std::u16string& sign) {
  return module_.SQLQryItems.Locate("itm_HebrSign", Utf16ToUtf8(sign));
}

std::u16string TItemsSignTable::getphonetic(const std::u16string& lInput) {
  // "#" stands for a sign that is not in Items; otherwise the phonetic field is read after the
  // locate.
  if (!Find(lInput)) return u"#";
  return module_.SQLQryItemsitm_PhoneticSign.AsUtf16();
}

void TItemsSignTable::InsertInTable(const std::u16string& lInput) {
  CollectSign(Utf16ToUtf8(lInput));
}

void TItemsSignTable::CollectSign(std::string_view sign) {
  std::string message(sign);
  // An existing sign is not inserted again; it only gets the already-exists text.
  if (module_.SQLQryItems.LocateText(module_.SQLQryItemsitm_HebrSign, sign)) {
    message += mapping::cns_MsgBestaatAl;
  } else {
    module_.SQLQryItems.Insert();
    module_.SQLQryItemsitm_HebrSign.SetAsString(sign);
    // Another program on the same file may have stored the sign meanwhile.
    message += module_.PostCollectedSign() ? mapping::cns_MsgToegevoegd : mapping::cns_MsgBestaatAl;
  }
  doMessage_(message);
}
