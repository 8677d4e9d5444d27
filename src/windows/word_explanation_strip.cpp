/*
 * Shows, in a read-only strip, the explanation of the word under the cursor of a Hebrew text box,
 * and re-explains it each time that box's cursor moves. Update cuts out the word around the
 * cursor. It skips the work when the same non-empty word is already shown, and otherwise loads the
 * sign map and the context rules through ReadTable before converting with explanation. The loaded
 * table and rules stay cached until Refresh drops them, and the next Update then reads them again
 * from the connected data module.
 */
#include "windows/word_explanation_strip.h"

#include <QTextOption>

#include "app/globals.h"
#include "common/dialogs.h"
#include "data/datamodule.h"
#include "engine/context_rules.h"
#include "mapping/explained_text.h"
#include "mapping/rules_file.h"
#include "mapping/rules_step.h"
#include "toolkit/guard.h"
#include "toolkit/hebrew_font.h"
#include "toolkit/qt_text.h"

namespace {

// Height of the strip in text lines; the constructor sizes the widget to this many lines plus its
// frame and document margins.
constexpr int kLinesShown = 5;

}  // namespace

WordExplanationStrip::WordExplanationStrip(QPlainTextEdit& hebrew, QWidget* parent)
    : QPlainTextEdit(parent), hebrew_(hebrew) {
  setReadOnly(true);
  setFont(toolkit::HebrewFontInPixels(15));
  setPlaceholderText(tr("The word under the cursor, sign by sign"));
  // Its lines start with Hebrew; they still read left to right.
  QTextOption leftToRight = document()->defaultTextOption();
  leftToRight.setTextDirection(Qt::LeftToRight);
  document()->setDefaultTextOption(leftToRight);
  // With a line spacing of 18 pixels, a frame width of 1 and a document margin of 4, this gives 90
  // + 2 + 8 = 100 pixels.
  setFixedHeight(fontMetrics().lineSpacing() * kLinesShown + 2 * frameWidth() +
                 int(document()->documentMargin() * 2));
  // Every cursor move in the Hebrew box calls Update, which returns early while the word under the
  // cursor stays the same.
  connect(&hebrew_, &QPlainTextEdit::cursorPositionChanged, this,
          toolkit::Guarded([this] { Update(); }));
}

WordExplanationStrip::~WordExplanationStrip() = default;

void WordExplanationStrip::Refresh() {
  // Clearing shownWord_ before Update defeats its same-word shortcut, so the current word is
  // converted again with the table and rules read afresh.
  table_.reset();
  rules_.reset();
  shownWord_.clear();
  Update();
}

bool WordExplanationStrip::ReadTable() {
  // Already loaded: the cached table and rules are kept until Refresh resets them.
  if (table_) return true;
  TDatModMain* module = ConnectedDataModule();
  if (!module) {
    clear();
    return false;
  }
  std::optional<mapping::RulesText> rules;
  try {
    rules = mapping::ReadTableRules(*module);
  } catch (const mapping::RulesError& error) {
    // The error text takes the explanation's place, and table_ stays empty, so the next new word
    // makes ReadTable try again.
    setPlainText(toolkit::ToQt(error.what()));
    return false;
  }
  table_ = mapping::LoadSignMap(*module);
  // Without rules text the context rules are built from an empty list, so no rule can fire.
  rules_ = std::make_unique<engine::ContextRules>(rules ? rules->EngineRules()
                                                        : std::vector<engine::Rule>{});
  return true;
}

void WordExplanationStrip::Update() {
  const QString text = hebrew_.toPlainText();
  // WordAround gets UTF-16 units, the same units as QString and the cursor position, so its
  // offsets index `text` directly.
  const auto [begin, end] =
      mapping::WordAround(toolkit::Utf16FromQt(text), size_t(hebrew_.textCursor().position()));
  const QString word = text.mid(qsizetype(begin), qsizetype(end - begin));
  // An empty word never takes this shortcut, so moving off a word always clears the strip and its
  // tooltip.
  if (word == shownWord_ && !word.isEmpty()) return;
  shownWord_ = word;
  if (word.isEmpty()) {
    clear();
    setToolTip({});
    return;
  }
  // On failure ReadTable has already cleared the strip or shown the rules error.
  if (!ReadTable()) return;
  const mapping::ExplainedText explained =
      mapping::ConvertExplained(*table_, *rules_, toolkit::FromQt(word));
  QString lines;
  // The word explanations are appended without separators, and trimmed() then drops leading and
  // trailing whitespace such as a final line end.
  for (const std::string& each : explained.words) lines += toolkit::ToQt(each);
  setPlainText(lines.trimmed());
  setToolTip(lines.trimmed());
}
