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
  // Runs of plain text go out whole: a collect writes a line for every sign of its input.
  size_t plainFrom = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte != 0x7F && byte != '\\') continue;
    out.append(text, plainFrom, i - plainFrom);
    plainFrom = i + 1;
    if (const char* escape = FieldEscape(text[i])) {
      out += escape;
    } else {
      char code[5];
      std::snprintf(code, sizeof code, "\\x%02X", unsigned(byte));
      out += code;
    }
  }
  out.append(text, plainFrom);
}

std::string MessageText(std::string_view text) {
  std::string out;
  AppendMessageText(out, text);
  return out;
}
