#pragma once
// A non-visual component that makes its window reopen where it was: it
// restores position, size and maximized state while it is created, and
// stores them when it is destroyed, in the geometry file under the window's
// component name: the bounds whenever the window ends neither maximized nor
// minimized, the state always. A window with no position stored opens
// centred over the visible main window when it is shown (the main window
// itself in the middle of its screen). Every window opens whole on the
// screen it is most on, title bar included: a stored place from a larger
// or another screen is moved onto it, and a window larger than the screen
// is made as large as the screen.
#include <QObject>
#include <cstdint>
#include <memory>
#include <string>

class QWidget;
class THVIniClass;

// Set by the first component created while gPathToIniDir is empty: from
// then on no window restores or stores anything.
extern bool ISDISABLE;
// Set by every component that creates its settings object.
extern bool QMUSTDESTROY;

inline const QString INI_MAIN_FORM_TOP = QStringLiteral("_Top");
inline const QString INI_MAIN_FORM_LEFT = QStringLiteral("_Left");
inline const QString INI_MAIN_FORM_WIDTH = QStringLiteral("_Width");
inline const QString INI_MAIN_FORM_HEIGHT = QStringLiteral("_Height");
inline const QString INI_MAIN_FORM_MAXIMIZED = QStringLiteral("_Maximized");

class TZLFormPosSize : public QObject {
 public:
  // `AOwner` must be a window (AppError "Invalid type cast" otherwise).
  explicit TZLFormPosSize(QObject* AOwner);
  ~TZLFormPosSize() override;

  QWidget* Form() const { return FForm; }
  std::int32_t MainFormTop() const { return FMainFormTop; }
  std::int32_t MainFormLeft() const { return FMainFormLeft; }
  std::int32_t MainFormWidth() const { return FMainFormWidth; }
  std::int32_t MainFormHeight() const { return FMainFormHeight; }

  void FormShow(QObject* Sender);
  void GetConfiguration();
  void GetState();
  void Save();
  void SaveState();
  void FormClose(QObject* Sender);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CentreOverMainWindow();
  void KeepOnScreen();

  std::string Key(const QString& suffix) const;

  QWidget* FForm = nullptr;
  std::int32_t FMainFormTop = 0;
  std::int32_t FMainFormLeft = 0;
  std::int32_t FMainFormWidth = 0;
  std::int32_t FMainFormHeight = 0;
  std::string FMainFormMaximized;
  bool FUpdateable = false;
  bool centreOnShow_ = false;  // no position stored yet
  bool shown_ = false;         // first shown
  bool centred_ = false;       // placed in the middle when first shown
  bool framed_ = false;        // its frame known, on a desktop whose frames come later
  std::unique_ptr<THVIniClass> FIniObject;
};
