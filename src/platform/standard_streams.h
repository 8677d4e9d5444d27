#pragma once
namespace platform {
// Standard input and output carry bytes as they are: no line-end
// translation where the system would otherwise make one (Windows).
void UseBinaryStandardStreams();
}  // namespace platform
