#include "components/ZL_FormPosSize.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "common/ZL_Global.h"
#include "common/hv_inifile.h"
#include "components/ZL_IniComponent.h"
#include "platform/app_error.h"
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

// A position beyond the desktop is pulled back to where it can be seen.
std::int32_t OnDesktop(std::int32_t position, int desktopExtent) {
  return position != 0 && position > desktopExtent ? 150 : position;
}

bool Fits(std::int32_t extent, int desktopExtent) {
  return extent != 0 && extent < desktopExtent;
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
  if (!window || !window->isWindow()) throw AppError("Invalid type cast");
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

void TZLFormPosSize::GetConfiguration() {
  if (ISDISABLE) return;
  const QSize desktop = DesktopSize();
  centreOnShow_ = FIniObject->ReadIniString(Key(INI_MAIN_FORM_TOP), "").empty() &&
                  FIniObject->ReadIniString(Key(INI_MAIN_FORM_LEFT), "").empty();
  if (centreOnShow_) FForm->installEventFilter(this);
  FMainFormTop = OnDesktop(FIniObject->ReadIniInteger(Key(INI_MAIN_FORM_TOP), 0), desktop.height());
  FForm->move(FForm->x(), FMainFormTop);
  FMainFormLeft =
      OnDesktop(FIniObject->ReadIniInteger(Key(INI_MAIN_FORM_LEFT), 0), desktop.width());
  FForm->move(FMainFormLeft, FForm->y());
  FMainFormWidth = FIniObject->ReadIniInteger(Key(INI_MAIN_FORM_WIDTH), 0);
  if (Fits(FMainFormWidth, desktop.width())) FForm->resize(FMainFormWidth, FForm->height());
  FMainFormHeight = FIniObject->ReadIniInteger(Key(INI_MAIN_FORM_HEIGHT), 0);
  if (Fits(FMainFormHeight, desktop.height())) FForm->resize(FForm->width(), FMainFormHeight);
}

bool TZLFormPosSize::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FForm && event->type() == QEvent::Show && centreOnShow_) {
    centreOnShow_ = false;
    FForm->removeEventFilter(this);
    CentreOverMainWindow();
  }
  return false;
}

// Its laid-out size is known only once it shows; kept on the main window's screen.
void TZLFormPosSize::CentreOverMainWindow() {
  const QWidget* main = MainWindowBesides(FForm);
  if (!main || FForm->isMaximized()) return;
  const QRect over = main->frameGeometry();
  const QSize size = FForm->frameGeometry().size();
  QPoint topLeft = over.center() - QPoint(size.width() / 2, size.height() / 2);
  if (const QScreen* screen = main->screen()) {
    const QRect room = screen->availableGeometry();
    topLeft.setX(
        std::clamp(topLeft.x(), room.left(), std::max(room.left(), room.right() - size.width())));
    topLeft.setY(
        std::clamp(topLeft.y(), room.top(), std::max(room.top(), room.bottom() - size.height())));
  }
  FForm->move(topLeft);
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

void TZLFormPosSize::FormClose(QObject*) {
  if (FMainFormMaximized == "S") Save();
  SaveState();
}
