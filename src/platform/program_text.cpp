#include "platform/program_text.h"

namespace {

const TextTranslator* installed = nullptr;

// Qt's numerus forms: "%n" is the count.
std::string WithCount(std::string text, int n) {
  if (n < 0) return text;
  const std::string count = std::to_string(n);
  for (size_t at = 0; (at = text.find("%n", at)) != std::string::npos; at += count.size())
    text.replace(at, 2, count);
  return text;
}

}  // namespace

std::string Translated(const char* context, std::string_view source, const char* disambiguation,
                       int n) {
  const std::string* found =
      installed ? installed->Find(context, source, disambiguation, n) : nullptr;
  return WithCount(found ? *found : std::string(source), n);
}

const std::string& TranslatedText(const char* context, const std::string& source) {
  const std::string* found = installed ? installed->Find(context, source, nullptr, -1) : nullptr;
  return found ? *found : source;
}

std::string Formatted(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string text;
  text.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    const size_t number = size_t(next - '0');
    if (pattern[i] != '%' || next < '1' || next > '9' || number > args.size()) {
      text += pattern[i];
      continue;
    }
    text += *(args.begin() + (number - 1));
    ++i;
  }
  return text;
}

ScopedTranslation::ScopedTranslation(const TextTranslator& translator) : previous_(installed) {
  installed = &translator;
}

ScopedTranslation::~ScopedTranslation() {
  installed = previous_;
}
