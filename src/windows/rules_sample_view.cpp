/*
 * Shows a Hebrew sample beside its conversion and a word-by-word explanation. Show sets the sign
 * table and context rules and converts the sample; every edit of the sample converts it again
 * through Update. Until Show has been given both a table and rules, the two output boxes stay
 * empty.
 */
#include "windows/rules_sample_view.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextOption>

#include "mapping/explained_text.h"
#include "toolkit/guard.h"
#include "toolkit/hebrew_font.h"
#include "toolkit/named.h"
#include "toolkit/qt_text.h"
#include "windows/rules_sample.h"

namespace {

// The output boxes share the read-only setup and the Hebrew font at 16 pixels, with the text laid
// out left to right.
QPlainTextEdit* ReadOnlyBox(QWidget* parent, const char* name) {
  auto* box = toolkit::Named(new QPlainTextEdit(parent), name);
  box->setReadOnly(true);
  box->setFont(toolkit::HebrewFontInPixels(16));
  // Explanation lines start with Hebrew; they still read left to right.
  QTextOption leftToRight = box->document()->defaultTextOption();
  leftToRight.setTextDirection(Qt::LeftToRight);
  box->document()->setDefaultTextOption(leftToRight);
  return box;
}

}  // namespace

RulesSampleView::RulesSampleView(QWidget* parent) : QWidget(parent) {
  mmSample = toolkit::Named(new QPlainTextEdit(this), "mmSample");
  mmSample->setFont(toolkit::HebrewFontInPixels(22));
  // The sample box is written right to left and aligned right, unlike the output boxes.
  QTextOption rightToLeft = mmSample->document()->defaultTextOption();
  rightToLeft.setTextDirection(Qt::RightToLeft);
  rightToLeft.setAlignment(Qt::AlignRight);
  mmSample->document()->setDefaultTextOption(rightToLeft);
  mmSample->setPlainText(toolkit::ToQt(std::string(kRulesSampleText)));
  mmSampleResult = ReadOnlyBox(this, "mmSampleResult");
  mmExplain = ReadOnlyBox(this, "mmExplain");
  // Without wrapping, each word's explanation stays on one line of the box.
  mmExplain->setLineWrapMode(QPlainTextEdit::NoWrap);

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel(tr("Sample:"), this), 0, 0);
  layout->addWidget(mmSample, 1, 0);
  layout->addWidget(new QLabel(tr("Sample converted:"), this), 2, 0);
  layout->addWidget(mmSampleResult, 3, 0);
  layout->addWidget(new QLabel(tr("Word by word:"), this), 0, 1);
  // The explanation spans rows 1 to 3 of the second column, beside both the sample and its result;
  // the sample's column takes 3 parts of the width to its 2.
  layout->addWidget(mmExplain, 1, 1, 3, 1);
  layout->setColumnStretch(0, 3);
  layout->setColumnStretch(1, 2);
  connect(mmSample, &QPlainTextEdit::textChanged, this, toolkit::Guarded([this] { Update(); }));
}

void RulesSampleView::Show(const mapping::SignMap* table, engine::ContextRules* rules) {
  table_ = table;
  rules_ = rules;
  Update();
}

void RulesSampleView::Update() {
  // A null table or rules clears both outputs rather than converting without them.
  if (!table_ || !rules_) {
    mmSampleResult->clear();
    mmExplain->clear();
    return;
  }
  const mapping::ExplainedText sample =
      mapping::ConvertExplained(*table_, *rules_, toolkit::FromQt(mmSample->toPlainText()));
  mmSampleResult->setPlainText(toolkit::ToQt(sample.text));
  QString words;
  // Each explained word goes on its own line, so the box lists the sample word by word.
  for (const std::string& word : sample.words) words += toolkit::ToQt(word) + QLatin1Char('\n');
  mmExplain->setPlainText(words);
}
