#pragma once
// The main window's conversion page ("tbshtOverzetten"): the Hebrew box
// ("mmHebrText") above, the mode ("zlIniRgrpModus": Invoeren or Omzetten)
// and the convert button ("btnOmzetten") beside it, and below the lower box
// ("mmPhoneticText"), which holds the conversion in the mode Omzetten and
// the message list in the mode Invoeren, the explanation of the word under
// the Hebrew box's cursor ("stripWordExplanation") and the button that
// copies the lower box ("Button1"). The runs themselves are the window's
// (TfrmItems, ItemsRuns).
#include <QCoreApplication>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TZLIniRadioGroup;
class WordExplanationStrip;
namespace toolkit {
class BatchedLines;
}

class ConversionPage : public QWidget {
  Q_DECLARE_TR_FUNCTIONS(TfrmItems)  // a part of the main window, its texts too

 public:
  // `convert` runs on a click of the convert button, `modeChanged` when the
  // user picks the other mode.
  ConversionPage(std::function<void()> convert, std::function<void()> modeChanged);
  ~ConversionPage() override;

  // Whether the mode chosen is Invoeren (the first), else Omzetten.
  bool InputModeChosen() const;
  // The captions of the convert button and the lower box for the mode.
  void ShowMode(bool input);

  // The Hebrew box's text in UTF-8 by the engine's own conversion (a lone
  // surrogate becomes U+FFFD), made once for each change of the box: a
  // convert after a change to the table does not read the box again.
  const std::string& HebrewText();
  // The Hebrew box's text as the box holds it.
  QString HebrewBoxText() const;

  // The lower box.
  void SetOutput(const QString& text);
  void ClearOutput();
  // A line for the message list; it shows at the next flush.
  void AddMessage(const QString& line);
  // Puts the message lines gathered since the last flush into the lower box.
  void FlushMessages();

  // The table or its rules changed: the word under the cursor is explained again.
  void RefreshExplanation();

 private:
  // "Copy to clipboard": the lower box's text.
  void Button1Click();
  void BuildHebrewBox();
  void BuildLowerBox();
  void Lay();

  QLabel* hebrewCaption_;
  QPlainTextEdit* hebrew_;
  QPushButton* convert_;
  TZLIniRadioGroup* mode_;
  QLabel* lowerCaption_;
  QPlainTextEdit* lower_;
  std::unique_ptr<toolkit::BatchedLines> messages_;  // into the lower box
  WordExplanationStrip* explanation_;
  QPushButton* copy_;
  std::optional<std::string> hebrewText_;
};
