#pragma once
// What the self-persisting components share: when they store, the settings
// file they use, and the key under which a control stores its value.
#include <QString>
#include <memory>

class QWidget;
class THVIniClass;

enum TSaveEvent { seOnclose = 0, seOnchange = 1 };

// A component's own settings object on the geometry file in gPathToIniDir.
std::unique_ptr<THVIniClass> NewGeometryIniObject();

// The owner as a window; raises AppError("Invalid type cast") when it is not one.
QWidget* OwnerAsWindow(QWidget* aOwner);

// The control's IniKey when set, else its component name.
QString ControlKey(const QString& iniKey, const QWidget& control);
