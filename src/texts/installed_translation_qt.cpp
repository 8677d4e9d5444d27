#include <QCoreApplication>
#include <QTranslator>
#include <optional>
#include <unordered_map>

#include "platform/program_text.h"
#include "texts/installed_translation.h"

// The file read, its translations looked up once each (a line of every
// sign of a run asks for the same few), and the hooks it is installed in.
struct InstalledTranslation::Loaded final : TextTranslator {
  QTranslator qt;
  mutable std::unordered_map<std::string, std::optional<std::string>> found;
  mutable std::string
      key;  // refilled at each lookup, so that a text found is found without allocating
  std::optional<ScopedTranslation> hook;

  const std::string* Find(const char* context, std::string_view source, const char* disambiguation,
                          int n) const override {
    key.assign(context).append(1, '\x04').append(source).append(1, '\x04');
    key.append(disambiguation ? disambiguation : "").append(1, '\x04').append(std::to_string(n));
    auto entry = found.find(key);
    if (entry == found.end()) {
      entry = found.try_emplace(key).first;
      const QString text = qt.translate(context, std::string(source).c_str(), disambiguation, n);
      if (!text.isEmpty()) entry->second = text.toStdString();
    }
    return entry->second ? &*entry->second : nullptr;
  }
};

InstalledTranslation::InstalledTranslation(TextLanguage language,
                                           const std::string& executableDir) {
  if (language == TextLanguage::ProgramTexts) return;
  auto loaded = std::make_unique<Loaded>();
  const std::string file = EnglishFile(executableDir);
  if (!loaded->qt.load(QString::fromStdString(file))) {
    problem_ = Formatted(
        Translated(
            "InstalledTranslation",
            "the English texts could not be read from %1: the program's own texts are shown"),
        {file});
    return;
  }
  loaded->hook.emplace(*loaded);
  if (QCoreApplication::instance()) QCoreApplication::installTranslator(&loaded->qt);
  loaded_ = std::move(loaded);
}

InstalledTranslation::~InstalledTranslation() {
  if (loaded_ && QCoreApplication::instance()) QCoreApplication::removeTranslator(&loaded_->qt);
}
