#include "toolkit/edited_field.h"

#include "toolkit/qt_text.h"

namespace toolkit {

void EditedField::Refresh() {
  if (!shown_ || binding_.read() != lastStored_) Show();
}

void EditedField::Show() {
  lastStored_ = binding_.read();
  edited_ = EditedText(lastStored_, breaks_);
  binding_.show(ToQt(edited_.Shown()));
  edited_.SetBaseline(Utf16FromQt(binding_.held()));
  shown_ = true;
}

void EditedField::Typed() {
  const std::string stored = edited_.Stored(Utf16FromQt(binding_.held()));
  if (stored == lastStored_) return;
  try {
    binding_.write(stored);
  } catch (...) {
    Show();  // what the field really holds, not the text it refused
    throw;
  }
  lastStored_ = stored;
}

bool EditedField::Changed() const {
  return edited_.Changed(Utf16FromQt(binding_.held()));
}

}  // namespace toolkit
