#include "toolkit/loading.h"

#include <QWidget>

#include "toolkit/guard.h"

namespace toolkit {

void FinishLoading(QWidget* form) {
  for (QObject* child : form->findChildren<QObject*>())
    if (auto* component = dynamic_cast<Loadable*>(child)) RunGuarded([&] { component->Loaded(); });
}

}  // namespace toolkit
