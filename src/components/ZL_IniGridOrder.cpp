#include "components/ZL_IniGridOrder.h"

#include "common/ZL_Global.h"
#include "common/hv_inifile.h"
#include "components/ZL_IniComponent.h"
#include "toolkit/db_grid.h"
#include "toolkit/qt_text.h"

TZLIniGridOrder::TZLIniGridOrder(toolkit::DBGrid& grid) : QObject(&grid), grid_(grid) {
  if (!gPathToIniDir.empty()) FIniObject = NewGeometryIniObject();
  grid_.OnOrderChosen = [this] { Save(); };
}

TZLIniGridOrder::~TZLIniGridOrder() = default;

std::string TZLIniGridOrder::Key(const char* suffix) const {
  return toolkit::FromQt(grid_.window()->objectName() + QLatin1Char('_') + grid_.objectName()) +
         suffix;
}

void TZLIniGridOrder::Loaded() {
  if (!FIniObject) return;
  const std::string field = FIniObject->ReadIniString(Key("_SortField"), "");
  const bool descending = FIniObject->ReadIniString(Key("_SortOrder"), "A") == "D";
  grid_.SortByField(field, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TZLIniGridOrder::Save() {
  if (!FIniObject) return;
  const toolkit::GridRows& rows = grid_.Model();
  FIniObject->WriteIniString(Key("_SortField"), rows.SortField());
  FIniObject->WriteIniString(Key("_SortOrder"),
                             rows.SortOrder() == Qt::DescendingOrder ? "D" : "A");
}
