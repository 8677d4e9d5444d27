#pragma once
// The end of a window's loading: once a window has built its design (its
// components, their names and designed properties), every component that
// wants it is told, in creation order.
class QWidget;

namespace toolkit {

class Loadable {
 public:
  virtual ~Loadable() = default;
  // The design of the owning window has been applied.
  virtual void Loaded() = 0;
};

// Tells every Loadable component of `form` that loading is complete; errors
// are reported, and the other components are still told.
void FinishLoading(QWidget* form);

}  // namespace toolkit
