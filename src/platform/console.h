#pragma once
#include <string_view>

namespace platform {
// Writes one line to the standard output and flushes it.
void WriteLine(std::string_view line);
}  // namespace platform
