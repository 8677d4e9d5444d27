// Fuzz target: the fields of a table file line, as the export writes them
// and the import reads them back. Any text escaped as a field holds no tab
// and no line break and reads back as itself; any field the reader takes
// reads the same once written again; the line cut at its tabs gives its
// fields whatever they hold.
//
// Input: any bytes, taken once as a line of a table file and once as a
// value to be written into one.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "mapping/fields.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // As a value: written as a field, it is one field on one line, and reads back.
  std::string field;
  mapping::AppendEscaped(field, bytes);
  Check(field.find_first_of("\t\n\r") == std::string::npos);
  const mapping::Unescaped back = mapping::UnescapeField(field);
  Check(back.problem.empty() && back.value && *back.value == bytes);
  std::string null;
  mapping::AppendEscaped(null, std::nullopt);
  Check(!mapping::UnescapeField(null).value);

  // As a line: each field the reader takes is written back to a field that
  // reads the same; the fields of a line written from them cut back apart.
  std::string line;
  size_t taken = 0;
  for (std::string_view raw : mapping::SplitAtTabs(bytes)) {
    const mapping::Unescaped value = mapping::UnescapeField(raw);
    if (!value.problem.empty()) {
      Check(!value.value);
      continue;
    }
    std::string again;
    mapping::AppendEscaped(again, value.value);
    const mapping::Unescaped reread = mapping::UnescapeField(again);
    Check(reread.problem.empty() && reread.value == value.value);
    if (taken++ > 0) line += '\t';
    line += again;
  }
  if (taken > 0) Check(mapping::SplitAtTabs(line).size() == taken);
  (void)mapping::CodePoints(bytes);
  return 0;
}
