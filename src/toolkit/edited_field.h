#pragma once
// One stored field in an editor the user types into, as the bound edit, the
// bound memo and the grid's cell editor all need it: the editor is given the
// field's text, and every change the user makes is written back at once as
// the stored text with only the part the user changed replaced (see
// EditedText). A write the data refuses leaves the editor showing what the
// field holds, and the error goes on to the caller's guard.
#include <QString>
#include <functional>
#include <string>

#include "common/edited_text.h"

namespace toolkit {

class EditedField {
 public:
  struct Binding {
    std::function<void(const QString&)> show;       // puts a text into the editor
    std::function<QString()> held;                  // the editor's text, breaks as they are
    std::function<std::string()> read;              // the field's stored text now
    std::function<void(const std::string&)> write;  // raises when the data refuses
  };
  EditedField(LineBreaks breaks, Binding binding) : breaks_(breaks), binding_(std::move(binding)) {}

  // Shows the field's text when it is not what the editor was last given.
  void Refresh();
  // Shows the field's text afresh.
  void Show();
  // The user changed the editor's text: writes the stored form of it,
  // unless the field holds that already.
  void Typed();
  // Whether the editor holds other text than it was last given.
  bool Changed() const;

 private:
  LineBreaks breaks_;
  Binding binding_;
  EditedText edited_;
  std::string lastStored_;  // what the field holds, as far as the editor knows
  bool shown_ = false;      // the editor was given the field's text
};

}  // namespace toolkit
