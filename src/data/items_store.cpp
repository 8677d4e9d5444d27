#include "data/items_store.h"

#include <cstdint>

#include "platform/program_text.h"

std::string ItemsStore::CounterFullMessage(const std::string& lTableName) {
  return Formatted(
      Translated("data",
                 "The key counter \"%1\" has reached its highest value (%2); no row was added."),
      {lTableName, std::to_string(INT32_MAX)});
}
