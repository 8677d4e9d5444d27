#include "windows/conversion_page.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTextOption>
#include <utility>

#include "common/text_codec.h"
#include "components/ZL_IniRadioGroup.h"
#include "toolkit/batched_lines.h"
#include "toolkit/guard.h"
#include "toolkit/hebrew_font.h"
#include "toolkit/named.h"
#include "toolkit/qt_text.h"
#include "toolkit/run_lock.h"
#include "windows/word_explanation_strip.h"

ConversionPage::ConversionPage(std::function<void()> convert, std::function<void()> modeChanged) {
  setObjectName(QStringLiteral("tbshtOverzetten"));
  BuildHebrewBox();
  BuildLowerBox();
  Lay();
  connect(hebrew_->document(), &QTextDocument::contentsChanged, this,
          [this] { hebrewText_.reset(); });
  connect(convert_, &QPushButton::clicked, this, toolkit::Guarded(std::move(convert)));
  connect(mode_, &TZLIniRadioGroup::SelectionChanged, this,
          toolkit::Guarded(std::move(modeChanged)));
  connect(copy_, &QPushButton::clicked, this, toolkit::Guarded([this] { Button1Click(); }));
}

ConversionPage::~ConversionPage() = default;

void ConversionPage::BuildHebrewBox() {
  hebrewCaption_ = toolkit::Named(new QLabel(tr("Hebrew text:"), this), "lblHebrewText");
  hebrew_ = toolkit::Named(new QPlainTextEdit(this), "mmHebrText");
  hebrew_->setFont(toolkit::HebrewFontInPixels(28));
  hebrew_->setLayoutDirection(Qt::RightToLeft);
  QTextOption rightToLeft = hebrew_->document()->defaultTextOption();
  rightToLeft.setAlignment(Qt::AlignRight);
  rightToLeft.setTextDirection(Qt::RightToLeft);
  hebrew_->document()->setDefaultTextOption(rightToLeft);
  hebrew_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  convert_ = toolkit::Named(new QPushButton(tr("Omzetten"), this), "btnOmzetten");
  mode_ = toolkit::Named(new TZLIniRadioGroup(this), "zlIniRgrpModus");
  mode_->setTitle(tr("Modus"));
  mode_->SetColumns(2);
  mode_->SetItems({tr("Invoeren"), tr("Omzetten")});
  mode_->SetItemIndex(0);
  toolkit::MarkStartsLongWork(convert_);
  toolkit::MarkStartsLongWork(mode_);
}

void ConversionPage::BuildLowerBox() {
  lowerCaption_ = toolkit::Named(new QLabel(tr("Phonetic text:"), this), "lblPhoneticText");
  lower_ = toolkit::Named(new QPlainTextEdit(this), "mmPhoneticText");
  lower_->setReadOnly(true);  // the program's output; selecting and copying still work
  QFont phonetic = lower_->font();
  phonetic.setPixelSize(24);
  lower_->setFont(phonetic);
  // Message lines start with a Hebrew sign; they still read left to right.
  QTextOption leftToRight = lower_->document()->defaultTextOption();
  leftToRight.setTextDirection(Qt::LeftToRight);
  lower_->document()->setDefaultTextOption(leftToRight);
  lower_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  messages_ = std::make_unique<toolkit::BatchedLines>(lower_);
  explanation_ = toolkit::Named(new WordExplanationStrip(*hebrew_, this), "stripWordExplanation");
  copy_ = toolkit::Named(new QPushButton(tr("Copy Clipb."), this), "Button1");
}

void ConversionPage::Lay() {
  auto* layout = new QGridLayout(this);
  layout->addWidget(hebrewCaption_, 0, 0, Qt::AlignBottom);
  layout->addWidget(mode_, 0, 1, Qt::AlignRight);
  layout->addWidget(convert_, 0, 2, Qt::AlignRight | Qt::AlignVCenter);
  layout->addWidget(hebrew_, 1, 0, 1, 3);
  layout->addWidget(lowerCaption_, 2, 0);
  layout->addWidget(lower_, 3, 0, 1, 3);
  layout->addWidget(explanation_, 4, 0, 1, 3);
  layout->addWidget(copy_, 5, 2, Qt::AlignRight);
  layout->setColumnStretch(0, 1);
  layout->setRowStretch(1, 2);
  layout->setRowStretch(3, 3);
}

bool ConversionPage::InputModeChosen() const {
  return mode_->ItemIndex() == 0;
}

void ConversionPage::ShowMode(bool input) {
  convert_->setText(input ? tr("invoeren") : tr("omzetten"));
  lowerCaption_->setText(input ? tr("Messages:") : tr("Phonetic text:"));
}

const std::string& ConversionPage::HebrewText() {
  if (!hebrewText_) hebrewText_ = Utf16ToUtf8(toolkit::Utf16ViewOfQt(hebrew_->toPlainText()));
  return *hebrewText_;
}

QString ConversionPage::HebrewBoxText() const {
  return hebrew_->toPlainText();
}

void ConversionPage::SetOutput(const QString& text) {
  lower_->setPlainText(text);
}

void ConversionPage::ClearOutput() {
  lower_->clear();
}

void ConversionPage::AddMessage(const QString& line) {
  messages_->Add(line);
}

void ConversionPage::FlushMessages() {
  messages_->Flush();
}

void ConversionPage::RefreshExplanation() {
  explanation_->Refresh();
}

void ConversionPage::Button1Click() {
  QGuiApplication::clipboard()->setText(lower_->toPlainText());
}
