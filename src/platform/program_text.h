#pragma once
// The texts the program shows the user, and their translation.
//
// Every such text is written in the source as the program's own text, the
// one shown in the C locale and with Settings -> Language "Program texts",
// and reaches the user through Translated() where it is made:
//
//   Formatted(Translated("convert", "unknown option %1"), {argument})
//
// Qt's lupdate reads Translated(context, text, ...) as it reads
// QCoreApplication::translate and LV_TEXT(context, text) as
// QT_TRANSLATE_NOOP (translations/CMakeLists.txt passes it these aliases), so
// translations/lorvanta_en.ts holds every text. LV_TEXT marks a text kept in
// a constant; TranslatedText(context, constant) shows it.
//
// Until a translation is installed (ScopedTranslation) every text is the
// program's own. It sits with the platform, below every layer that has a
// text to show (the system's file errors too), and includes no Qt: the
// window and lorvanta-convert install a TextTranslator backed by Qt's
// QTranslator (src/texts).
#include <initializer_list>
#include <string>
#include <string_view>

// Marks the program text `text` of `context` for lupdate; it stays what it is.
#define LV_TEXT(context, text) text

// A source of translations, installed for a while by ScopedTranslation.
class TextTranslator {
 public:
  virtual ~TextTranslator() = default;
  // The translation of `source` in `context` (with "%n" still in it, for the
  // count `n`; -1: no count), or nullptr when there is none. The text lives
  // as long as the translator.
  virtual const std::string* Find(const char* context, std::string_view source,
                                  const char* disambiguation, int n) const = 0;
};

// The text shown for the program text `source` of `context`: its
// translation when the installed translator has one, else `source`; "%n"
// in it becomes the count `n` (with the translation's form for that count).
std::string Translated(const char* context, std::string_view source,
                       const char* disambiguation = nullptr, int n = -1);
// The same for a program text kept in a constant: `source` itself when it
// has no translation, so a text shown in every line of a run is not copied.
const std::string& TranslatedText(const char* context, const std::string& source);

// `pattern` with %1 ... %9 replaced by the arguments in one pass: the text of
// an argument is never read for placeholders, a placeholder without an
// argument stays as it is, and a translation may leave an argument out.
std::string Formatted(std::string_view pattern, std::initializer_list<std::string_view> args);

// Installs `translator` for its lifetime, the one installed before after it.
class ScopedTranslation {
 public:
  explicit ScopedTranslation(const TextTranslator& translator);
  ~ScopedTranslation();
  ScopedTranslation(const ScopedTranslation&) = delete;
  ScopedTranslation& operator=(const ScopedTranslation&) = delete;

 private:
  const TextTranslator* previous_;
};
