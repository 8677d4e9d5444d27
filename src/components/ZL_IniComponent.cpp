#include "components/ZL_IniComponent.h"

#include <QWidget>

#include "common/ZL_Global.h"
#include "common/hv_inifile.h"
#include "platform/app_error.h"
#include "platform/program_text.h"

std::unique_ptr<THVIniClass> NewGeometryIniObject() {
  return std::make_unique<THVIniClass>(gPathToIniDir, INIFILE);
}

QWidget* OwnerAsWindow(QWidget* aOwner) {
  if (!aOwner) throw AppError(Translated("components", "Invalid type cast"));
  return aOwner->window();
}

QString ControlKey(const QString& iniKey, const QWidget& control) {
  return iniKey.isEmpty() ? control.objectName() : iniKey;
}
