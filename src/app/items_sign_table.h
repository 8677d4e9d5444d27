#pragma once
// The mapping table behind the engine: the Items query of the data module.
// A search moves the query's current row to the sign found; collecting a
// sign inserts and posts a row, which the data module stamps and commits.
#include <functional>
#include <string>

#include "engine/transliteration.h"
#include "mapping/items_writer.h"

class TDatModMain;

class TItemsSignTable : public engine::SignTable {
 public:
  using MessageSink = std::function<void(const std::string&)>;
  TItemsSignTable(TDatModMain& module, MessageSink doMessage)
      : module_(module), doMessage_(std::move(doMessage)) {}

  std::u16string getphonetic(const std::u16string& lInput) override;
  // Reports "<sign> : Deze waarde bestaat al" or "<sign> : Deze waarde is toegevoegd".
  void InsertInTable(const std::u16string& lInput) override;
  // The same for a sign given as UTF-8, as the table holds it.
  void CollectSign(std::string_view sign);
  // The search alone: true when a row holds the sign, which becomes current.
  bool Find(const std::u16string& sign);

 private:
  TDatModMain& module_;
  MessageSink doMessage_;
};
