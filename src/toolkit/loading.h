#pragma once
// The end of a window's loading: once a window has built its layout (its
// components, their names and first properties), every component that
// wants it is told, in creation order.
class QWidget;

namespace toolkit {

class Loadable {
 public:
  virtual ~Loadable() = default;
  // The owning window has built its layout.
  virtual void Loaded() = 0;
};

// Tells every Loadable component of `form` that loading is complete; errors
// are reported, and the other components are still told.
void FinishLoading(QWidget* form);

}  // namespace toolkit
