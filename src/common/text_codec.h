#pragma once
// Conversions between the UTF-8 text of storage and settings and the UTF-16
// text of the engine. Malformed input becomes U+FFFD; nothing raises.
#include <optional>
#include <string>
#include <string_view>

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

// Where the code point that starts at byte `at` ends; a malformed byte is
// one code point of its own (it reads as U+FFFD).
size_t NextCodePointEnd(std::string_view utf8, size_t at);

// The code point that starts at byte `at`, moving `at` past it; a malformed
// byte reads as U+FFFD and is passed alone.
char32_t CodePointAt(std::string_view utf8, size_t& at);

// How many bytes the UTF-8 sequence that starts with `lead` claims; 1 for
// an ASCII byte and for a byte that starts none.
constexpr size_t Utf8SequenceLength(unsigned char lead) {
  return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

// Byte offset of the first malformed UTF-8 sequence, nullopt when the text is valid.
std::optional<size_t> FirstInvalidUtf8(std::string_view utf8);

// How many bytes the code point that `utf8` starts with takes; 0 when that
// is malformed as FirstInvalidUtf8 judges it (or the text is empty).
size_t WellFormedUtf8Length(std::string_view utf8);
