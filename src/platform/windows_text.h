#pragma once
// Windows only: the UTF-16 text of the Windows API and the UTF-8 text of the
// rest of the program, and the system's own words for an error code.
#include <string>
#include <string_view>

namespace platform {

// Malformed input becomes U+FFFD; nothing raises.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// The system's message for `errorCode` (a GetLastError() value), without its
// closing line break; "system error N" when the system has none.
std::string SystemErrorText(unsigned long errorCode);
// SystemErrorText of the calling thread's last error.
std::string LastSystemErrorText();

}  // namespace platform
