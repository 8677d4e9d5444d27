#pragma once
#include <string_view>

namespace platform {
// Writes one line to the standard output and flushes it.
void WriteLine(std::string_view line);

// Makes standard input and output carry bytes unchanged. Windows would
// otherwise write "\n" as "\r\n" and stop reading at the first Ctrl-Z; there
// a console also shows the UTF-8 output as UTF-8. Nothing to do elsewhere.
void UseBinaryStandardStreams();
}  // namespace platform
