#pragma once
// A window's widget, action or timer found as the program's settings and a
// user's script find it: by its object name, among everything the window
// holds. A name that is missing, taken twice or held by an object of
// another type ends the test (or benchmark) with an exception that says so,
// rather than with a null pointer.
#include <cxxabi.h>

#include <QList>
#include <QObject>
#include <QString>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace gui_test {

inline std::string TypeName(const std::type_info& type) {
  int status = 0;
  const std::unique_ptr<char, void (*)(void*)> readable(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 ? readable.get() : type.name();
}

}  // namespace gui_test

// The one `T` named `name` below `root`; never null.
template <class T>
T* Child(const QObject& root, const char* name) {
  T* found = nullptr;
  int count = 0;
  for (QObject* object : root.findChildren<QObject*>(QString::fromUtf8(name)))
    if (auto* typed = dynamic_cast<T*>(object)) {
      found = typed;
      ++count;
    }
  if (count != 1)
    throw std::logic_error(root.objectName().toStdString() + " holds " + std::to_string(count) +
                           " objects of type " + gui_test::TypeName(typeid(T)) + " named \"" +
                           name + "\", not one");
  return found;
}
