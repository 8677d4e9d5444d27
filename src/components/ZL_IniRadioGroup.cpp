#include "components/ZL_IniRadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

#include "common/hv_inifile.h"
#include "platform/app_error.h"
#include "platform/program_text.h"
#include "toolkit/guard.h"
#include "toolkit/qt_text.h"

TZLIniRadioGroup::TZLIniRadioGroup(QWidget* AOwner)
    : QGroupBox(AOwner),
      FForm(OwnerAsWindow(AOwner)),
      buttons_(new QButtonGroup(this)),
      grid_(new QGridLayout(this)) {
  setMinimumWidth(200);
  FUpdateable = false;
  FSaveEvent = seOnchange;
  setTitle(QString());
  FIniObject = NewGeometryIniObject();
  connect(buttons_, &QButtonGroup::idToggled, this, toolkit::Guarded([this](int id, bool checked) {
            if (!checked || id == itemIndex_) return;
            itemIndex_ = id;  // the user's click
            CheckItemIndexChanged();
          }));
}

TZLIniRadioGroup::~TZLIniRadioGroup() {
  toolkit::RunGuarded([this] { SaveIniValue(); });
}

void TZLIniRadioGroup::SetItems(const QStringList& items) {
  items_ = items;
  for (QAbstractButton* button : buttons_->buttons()) delete button;
  for (int i = 0; i < items_.size(); ++i) buttons_->addButton(new QRadioButton(items_[i], this), i);
  if (itemIndex_ >= items_.size()) itemIndex_ = -1;
  if (itemIndex_ >= 0) buttons_->button(itemIndex_)->setChecked(true);
  Arrange();
}

void TZLIniRadioGroup::SetColumns(int columns) {
  columns_ = std::max(columns, 1);
  Arrange();
}

void TZLIniRadioGroup::Arrange() {
  const int rows = (int(items_.size()) + columns_ - 1) / columns_;
  for (int i = 0; i < items_.size(); ++i)
    grid_->addWidget(buttons_->button(i), rows ? i % rows : 0, rows ? i / rows : 0);
}

void TZLIniRadioGroup::SetItemIndex(int index) {
  if (index < -1 || index >= items_.size())
    throw AppError(Formatted(Translated("components", "List index (%1) out of bounds"),
                             {std::to_string(index)}));
  if (index == itemIndex_) return;
  const QSignalBlocker reportedBelow(buttons_);
  if (index == -1) {
    buttons_->setExclusive(false);
    buttons_->button(itemIndex_)->setChecked(false);
    buttons_->setExclusive(true);
  } else {
    buttons_->button(index)->setChecked(true);
  }
  itemIndex_ = index;
  if (!loading_) CheckItemIndexChanged();
}

void TZLIniRadioGroup::Loaded() {
  loading_ = false;
  GetIniValue();
}

void TZLIniRadioGroup::GetIniValue() {
  const int stored =
      FIniObject->ReadIniInteger(toolkit::FromQt(ControlKey(IniKey, *this)), CNTEMPTYVALUE);
  // An index beyond the items can only come from a hand-edited file: keep the window's own.
  if (stored >= -1 && stored < items_.size()) SetItemIndex(stored);
}

void TZLIniRadioGroup::SaveIniValue() {
  FIniObject->WriteIniInteger(toolkit::FromQt(ControlKey(IniKey, *this)), itemIndex_);
}

void TZLIniRadioGroup::CheckItemIndexChanged() {
  emit SelectionChanged();
  SaveIniValue();
}
