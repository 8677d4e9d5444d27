#include "common/text_codec.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at `i`; on success advances `i`, else leaves it and
// yields nullopt.
std::optional<char32_t> DecodeAt(std::string_view s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return char32_t(s[i++]);
  int length;
  char32_t cp;
  if (lead >= 0xC2 && lead <= 0xDF)
    length = 2, cp = lead & 0x1F;
  else if (lead >= 0xE0 && lead <= 0xEF)
    length = 3, cp = lead & 0x0F;
  else if (lead >= 0xF0 && lead <= 0xF4)
    length = 4, cp = lead & 0x07;
  else
    return std::nullopt;
  if (i + length > s.size()) return std::nullopt;
  for (int k = 1; k < length; ++k) {
    const unsigned char c = byte(i + k);
    if ((c & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (c & 0x3F);
  }
  const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
  if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  i += length;
  return cp;
}

// Writes `cp` at `out` and returns the position after it.
char* PutUtf8(char* out, char32_t cp) {
  if (cp < 0x80) {
    *out++ = char(cp);
  } else if (cp < 0x800) {
    *out++ = char(0xC0 | (cp >> 6));
    *out++ = char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    *out++ = char(0xE0 | (cp >> 12));
    *out++ = char(0x80 | ((cp >> 6) & 0x3F));
    *out++ = char(0x80 | (cp & 0x3F));
  } else {
    *out++ = char(0xF0 | (cp >> 18));
    *out++ = char(0x80 | ((cp >> 12) & 0x3F));
    *out++ = char(0x80 | ((cp >> 6) & 0x3F));
    *out++ = char(0x80 | (cp & 0x3F));
  }
  return out;
}

}  // namespace

char32_t CodePointAt(std::string_view utf8, size_t& at) {
  if (const std::optional<char32_t> decoded = DecodeAt(utf8, at)) return *decoded;
  ++at;
  return kReplacement;
}

// Both conversions write through a pointer into room for the longest
// result and cut it to size once: a check of the capacity per character
// would cost more than the character.
std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out(utf8.size(), u'\0');
  char16_t* put = out.data();
  for (size_t i = 0; i < utf8.size();) {
    if (static_cast<unsigned char>(utf8[i]) < 0x80) {
      *put++ = char16_t(utf8[i++]);
      continue;
    }
    std::optional<char32_t> decoded = DecodeAt(utf8, i);
    if (!decoded) {
      decoded = kReplacement;
      ++i;
    }
    const char32_t cp = *decoded;
    if (cp >= 0x10000) {
      const char32_t v = cp - 0x10000;
      *put++ = char16_t(0xD800 + (v >> 10));
      *put++ = char16_t(0xDC00 + (v & 0x3FF));
    } else {
      *put++ = char16_t(cp);
    }
  }
  out.resize(size_t(put - out.data()));
  return out;
}

// A text's usual units (ASCII, and two-byte Hebrew) take the short way.
std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string out(utf16.size() * 3, '\0');
  char* put = out.data();
  for (size_t i = 0; i < utf16.size(); ++i) {
    char32_t cp = utf16[i];
    if (cp < 0x80) {
      *put++ = char(cp);
      continue;
    }
    if (cp < 0x800) {
      put[0] = char(0xC0 | (cp >> 6));
      put[1] = char(0x80 | (cp & 0x3F));
      put += 2;
      continue;
    }
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
        utf16[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[++i] - 0xDC00);
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = kReplacement;
    }
    put = PutUtf8(put, cp);
  }
  out.resize(size_t(put - out.data()));
  return out;
}

size_t WellFormedUtf8Length(std::string_view utf8) {
  size_t end = 0;
  return !utf8.empty() && DecodeAt(utf8, end) ? end : 0;
}

size_t NextCodePointEnd(std::string_view utf8, size_t at) {
  return DecodeAt(utf8, at) ? at : at + 1;
}

// The text's usual characters (ASCII and two-byte Hebrew) are checked
// inline; only the stretches between them are decoded one by one.
std::optional<size_t> FirstInvalidUtf8(std::string_view utf8) {
  static_assert(std::endian::native == std::endian::little);
  const auto* const begin = reinterpret_cast<const unsigned char*>(utf8.data());
  const auto* const end = begin + utf8.size();
  const unsigned char* p = begin;
  while (p < end) {
    if (*p < 0x80) {
      ++p;
      continue;
    }
    // 110xxxxx 10xxxxxx, not overlong (C0, C1), read as one little-endian word.
    std::uint16_t pair = 0;
    if (end - p > 1) std::memcpy(&pair, p, 2);
    if ((pair & 0xC0E0) == 0x80C0 && *p >= 0xC2) {
      p += 2;
      continue;
    }
    const unsigned char* stop = p + 1;
    while (stop < end && *stop >= 0x80) ++stop;
    const std::string_view stretch = utf8.substr(size_t(p - begin), size_t(stop - p));
    for (size_t i = 0; i < stretch.size();)
      if (!DecodeAt(stretch, i)) return size_t(p - begin) + i;
    p = stop;
  }
  return std::nullopt;
}
