#include "components/ZL_FormPosSize.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "common/ZL_Global.h"
#include "common/hv_inifile.h"
#include "components/ZL_IniComponent.h"
#include "platform/app_error.h"
#include "platform/program_text.h"
#include "toolkit/guard.h"
#include "toolkit/qt_text.h"

bool ISDISABLE = false;
bool QMUSTDESTROY = false;

namespace {

// The whole desktop: every screen's geometry together, wherever it lies.
QSize DesktopSize() {
  const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
  return {desktop.x() + desktop.width(), desktop.y() + desktop.height()};
}

bool Fits(std::int32_t extent, int desktopExtent) {
  return extent != 0 && extent < desktopExtent;
}

// The room of the screen that holds most of `area`; the primary screen's
// when it lies on none (a place kept from a screen that is gone).
QRect RoomFor(const QRect& area) {
  QScreen* best = QGuiApplication::primaryScreen();
  long long most = 0;
  for (QScreen* screen : QGuiApplication::screens()) {
    const QRect common = screen->availableGeometry().intersected(area);
    const long long size = static_cast<long long>(common.width()) * common.height();
    if (size > most) {
      most = size;
      best = screen;
    }
  }
  return best->availableGeometry();
}

// `frame` made no larger than `room` and moved to lie wholly in it.
QRect Within(QRect frame, const QRect& room) {
  frame.setWidth(std::min(frame.width(), room.width()));
  frame.setHeight(std::min(frame.height(), room.height()));
  frame.moveLeft(std::clamp(frame.left(), room.left(), room.right() + 1 - frame.width()));
  frame.moveTop(std::clamp(frame.top(), room.top(), room.bottom() + 1 - frame.height()));
  return frame;
}

// The main window that `form` opens over: the active window, from whose
// menu it was opened, else the main window that shows; never `form` itself.
QWidget* MainWindowBesides(const QWidget* form) {
  QWidget* active = QApplication::activeWindow();
  if (active && active != form && active->isVisible()) return active;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window != form && window->isVisible() && qobject_cast<QMainWindow*>(window)) return window;
  return nullptr;
}

}  // namespace

TZLFormPosSize::TZLFormPosSize(QObject* AOwner) : QObject(AOwner) {
  auto* window = qobject_cast<QWidget*>(AOwner);
  if (!window || !window->isWindow()) throw AppError(Translated("components", "Invalid type cast"));
  FForm = window;
  if (gPathToIniDir.empty()) {
    ISDISABLE = true;
    return;
  }
  QMUSTDESTROY = true;
  FIniObject = NewGeometryIniObject();
  FUpdateable = false;
  FormShow(nullptr);
}

TZLFormPosSize::~TZLFormPosSize() {
  toolkit::RunGuarded([this] { FormClose(nullptr); });
  if (QMUSTDESTROY) FIniObject.reset();
}

std::string TZLFormPosSize::Key(const QString& suffix) const {
  return toolkit::FromQt(FForm->objectName() + suffix);
}

void TZLFormPosSize::FormShow(QObject*) {
  GetConfiguration();
  GetState();
}

// A stored size larger than the desktop leaves the designed one; a stored
// place is taken, and the window then made to fit the screen it is on.
void TZLFormPosSize::GetConfiguration() {
  if (ISDISABLE) return;
  const QSize desktop = DesktopSize();
  centreOnShow_ = FIniObject->ReadIniString(Key(INI_MAIN_FORM_TOP), "").empty() &&
                  FIniObject->ReadIniString(Key(INI_MAIN_FORM_LEFT), "").empty();
  FForm->installEventFilter(this);
  FMainFormTop = FIniObject->ReadIniInteger(Key(INI_MAIN_FORM_TOP), 0);
  FMainFormLeft = FIniObject->ReadIniInteger(Key(INI_MAIN_FORM_LEFT), 0);
  FForm->move(FMainFormLeft, FMainFormTop);
  FMainFormWidth = FIniObject->ReadIniInteger(Key(INI_MAIN_FORM_WIDTH), 0);
  if (Fits(FMainFormWidth, desktop.width())) FForm->resize(FMainFormWidth, FForm->height());
  FMainFormHeight = FIniObject->ReadIniInteger(Key(INI_MAIN_FORM_HEIGHT), 0);
  if (Fits(FMainFormHeight, desktop.height())) FForm->resize(FForm->width(), FMainFormHeight);
  if (!centreOnShow_) KeepOnScreen();
}

// Placed when it shows, and again once the window manager has framed it:
// only then is the title bar's height known.
bool TZLFormPosSize::eventFilter(QObject* watched, QEvent* event) {
  if (watched != FForm) return false;
  if (event->type() == QEvent::Show && !shown_) {
    shown_ = true;
    centred_ = std::exchange(centreOnShow_, false);
    if (centred_) CentreOverMainWindow();
    KeepOnScreen();
    QTimer::singleShot(0, this, [this] { KeepOnScreen(); });
  } else if (shown_ && !framed_ &&
             (event->type() == QEvent::WindowActivate || event->type() == QEvent::Move) &&
             FForm->frameGeometry() != FForm->geometry()) {
    framed_ = true;
    QTimer::singleShot(0, this, [this] {
      if (centred_) CentreOverMainWindow();  // now with its title bar
      KeepOnScreen();
    });
  }
  return false;
}

// Over the main window, or in the middle of the screen for the main window
// itself; kept on the screen either way.
void TZLFormPosSize::CentreOverMainWindow() {
  if (FForm->isMaximized()) return;
  const QWidget* main = MainWindowBesides(FForm);
  const QRect over = main ? main->frameGeometry() : RoomFor(FForm->frameGeometry());
  const QSize size = FForm->frameGeometry().size();
  FForm->move(over.center() - QPoint(size.width() / 2, size.height() / 2));
}

// The whole window, title bar included, on the screen it is most on: moved,
// and made smaller when it is larger than that screen.
void TZLFormPosSize::KeepOnScreen() {
  if (FForm->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
    return;
  const QRect frame = FForm->frameGeometry();
  const QRect fitted = Within(frame, RoomFor(frame));
  if (fitted == frame) return;
  FForm->resize(FForm->size() - (frame.size() - fitted.size()));
  FForm->move(fitted.topLeft());
}

void TZLFormPosSize::GetState() {
  if (ISDISABLE) return;
  FMainFormMaximized = FIniObject->ReadIniString(Key(INI_MAIN_FORM_MAXIMIZED), "");
  const Qt::WindowStates state = FForm->windowState() & ~Qt::WindowMaximized;
  FForm->setWindowState(FMainFormMaximized == "M" ? state | Qt::WindowMaximized : state);
}

void TZLFormPosSize::Save() {
  if (ISDISABLE) return;
  FIniObject->WriteIniInteger(Key(INI_MAIN_FORM_TOP), FForm->y());
  FIniObject->WriteIniInteger(Key(INI_MAIN_FORM_LEFT), FForm->x());
  FIniObject->WriteIniInteger(Key(INI_MAIN_FORM_WIDTH), FForm->width());
  FIniObject->WriteIniInteger(Key(INI_MAIN_FORM_HEIGHT), FForm->height());
}

void TZLFormPosSize::SaveState() {
  if (ISDISABLE) return;
  FMainFormMaximized.assign(1, FForm->isMaximized() ? 'M' : 'S');
  FIniObject->WriteIniString(Key(INI_MAIN_FORM_MAXIMIZED), FMainFormMaximized);
}

// Where the user left it, unless it ends maximized (or minimized): then
// the place it had before stays stored, for when it is made normal again.
void TZLFormPosSize::FormClose(QObject*) {
  if (!(FForm->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
    Save();
  SaveState();
}
