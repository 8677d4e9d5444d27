#pragma once
// A stored text as an editor shows it, and the stored text after the user
// edited what was shown: only the part the user changed is replaced, every
// other character keeps its stored bytes (no-break spaces, tabs, CR LF or a
// lone CR, U+2028 and U+2029, bytes that are not UTF-8 at all).
//
// An editor may show a character otherwise than it is stored: a multi-line
// editor turns every line break into one paragraph break, and a toolkit may
// alter a character on display. What the editor holds before the user types
// is therefore taken from the editor itself (`Baseline`), one unit for each
// shown unit; the part between the longest common beginning and end of the
// baseline and the edited text is what the user changed.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class LineBreaks {
  AsText,      // a one-line editor: line breaks are shown as they are stored
  Paragraphs,  // a multi-line editor: CR LF, CR, LF and U+2029 each show as U+2029
};

class EditedText {
 public:
  // An empty stored text, ready to take what the user types.
  EditedText() : EditedText({}, LineBreaks::AsText) {}
  EditedText(std::string stored, LineBreaks breaks);

  // What to hand to the editor.
  const std::u16string& Shown() const { return shown_; }
  // Takes what the editor holds after showing the text as the baseline of
  // later edits. False when the editor added or dropped units; then an edit
  // replaces the whole stored text.
  bool SetBaseline(std::u16string editorText);
  // The stored text once the editor holds `edited`. A line break typed by
  // the user (U+2029 or U+2028 in the changed part) is stored as the text's
  // own first line break, CR LF when it has none.
  std::string Stored(std::u16string_view edited) const;
  // Whether the editor's text differs from what it was shown.
  bool Changed(std::u16string_view edited) const { return edited != baseline_; }

 private:
  std::string EncodeTyped(std::u16string_view typed) const;

  std::string stored_;
  LineBreaks breaks_ = LineBreaks::AsText;
  std::u16string shown_;
  std::u16string baseline_;
  std::vector<size_t> storedAt_;  // byte offset of each shown unit, then the end
  bool aligned_ = true;
};
