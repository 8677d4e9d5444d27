#include "components/ZL_IniSpinner.h"

#include "common/hv_inifile.h"
#include "common/integer_text.h"
#include "toolkit/guard.h"
#include "toolkit/qt_text.h"

TZLIniSpinner::TZLIniSpinner(QWidget* AOwner) : QSpinBox(AOwner), FForm(OwnerAsWindow(AOwner)) {
  setFixedWidth(75);
  FUpdateable = false;
  FSaveEvent = seOnchange;
  clear();
  FIniObject = NewGeometryIniObject();
  connect(this, &QSpinBox::valueChanged, this, toolkit::Guarded([this] { Change(); }));
}

TZLIniSpinner::~TZLIniSpinner() = default;

void TZLIniSpinner::Loaded() {
  loading_ = false;
  GetIniValue();
}

void TZLIniSpinner::GetIniValue() {
  const std::string stored = FIniObject->ReadIniString(toolkit::FromQt(ControlKey(IniKey, *this)),
                                                       toolkit::FromQt(FirstValue));
  if (const std::optional<std::int64_t> number = ParseInteger(stored))
    setValue(int(std::clamp<std::int64_t>(*number, minimum(), maximum())));
}

void TZLIniSpinner::SaveIniValue() {
  FIniObject->WriteIniString(toolkit::FromQt(ControlKey(IniKey, *this)),
                             toolkit::FromQt(cleanText()));
}

void TZLIniSpinner::Change() {
  if (loading_) return;
  emit Changed();
  if (hasFocus()) SaveIniValue();
}
