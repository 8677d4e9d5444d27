#pragma once
// Gives a new widget, action or object its object name as it is made, so
// that tests and stored window settings find it by that name.
#include <QObject>
#include <QString>

namespace toolkit {

template <class Object>
Object* Named(Object* object, const char* name) {
  object->setObjectName(QString::fromUtf8(name));
  return object;
}

}  // namespace toolkit
