#include "common/escaped_text.h"

#include <cstdio>

namespace {

// The escape of `c`, or nullptr for a character written as it is.
const char* FieldEscape(char c) {
  switch (c) {
    case '\t':
      return "\\t";
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\\':
      return "\\\\";
    default:
      return nullptr;
  }
}

}  // namespace

void AppendEscaped(std::string& out, std::optional<std::string_view> value) {
  if (!value) {
    out += "\\N";
    return;
  }
  for (char c : *value) {
    if (const char* escape = FieldEscape(c))
      out += escape;
    else
      out += c;
  }
}

void AppendMessageText(std::string& out, std::string_view text) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (const char* escape = FieldEscape(c)) {
      out += escape;
    } else if (byte < 0x20 || byte == 0x7F) {
      char code[5];
      std::snprintf(code, sizeof code, "\\x%02X", unsigned(byte));
      out += code;
    } else {
      out += c;
    }
  }
}

std::string MessageText(std::string_view text) {
  std::string out;
  AppendMessageText(out, text);
  return out;
}
