#pragma once
// Escape closes a secondary window, as it closes a dialog: a key press of
// Escape that no control of the window took (a cell editor takes it back,
// a grid cancels a pending row with it) reaches the window and closes it.
class QWidget;

namespace toolkit {

// Lives as long as `window`, its parent.
void CloseOnEscape(QWidget* window);

}  // namespace toolkit
