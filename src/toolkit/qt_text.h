#pragma once
// The one place where program text (UTF-8 std::string) meets Qt text.
#include <QString>
#include <string>
#include <string_view>

namespace toolkit {
inline QString ToQt(const std::string& utf8) {
  return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}
inline std::string FromQt(const QString& text) {
  return text.toUtf8().toStdString();
}
inline QString ToQt(const std::u16string& utf16) {
  return QString::fromUtf16(utf16.data(), qsizetype(utf16.size()));
}
// The UTF-16 units of `text`, valid while `text` lives unchanged.
inline std::u16string_view Utf16ViewOfQt(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())};
}
inline std::u16string Utf16FromQt(const QString& text) {
  return std::u16string(Utf16ViewOfQt(text));
}
}  // namespace toolkit
