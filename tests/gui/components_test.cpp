/*
 * Tests the components that keep window state in iniFormDim.ini: the geometry keeper
 * TZLFormPosSize, the spinner TZLIniSpinner and the radio group TZLIniRadioGroup. The Components
 * fixture points gPathToIniDir at a fresh temporary folder and clears ISDISABLE when it is built
 * and when it goes, so each test starts with settings switched on. Geometry reads the file as raw
 * text and Store overwrites it, so the tests both seed and check entries of the form
 * "Name_Key=value\r\n". Each test window is built in the program's order: layout and name first,
 * then the keeper, or for controls FinishLoading. ScriptedDialogs captures the error reports that
 * failed writes show.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <climits>

#include "common/ZL_Global.h"
#include "common/hv_inifile.h"
#include "components/ZL_FormPosSize.h"
#include "components/ZL_IniRadioGroup.h"
#include "components/ZL_IniSpinner.h"
#include "platform/app_error.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "toolkit/loading.h"

namespace {

// A window as the program builds one: its layout, then the geometry keeper.
class TestWindow : public QWidget {
 public:
  // The name is set before the keeper is made, because the stored keys are prefixed with it
  // ("frmTest_Top"). The 400x300 resize is the default that a stored size then overrides.
  explicit TestWindow(const char* name = "frmTest") {
    setObjectName(name);
    resize(400, 300);
    keeper = std::make_unique<TZLFormPosSize>(this);
  }
  // The keeper writes the window's place when it is destroyed, so each test reads the file only
  // after the block that holds the window has closed.
  ~TestWindow() override { keeper.reset(); }
  std::unique_ptr<TZLFormPosSize> keeper;
};

class Components : public ::testing::Test {
 protected:
  // ISDISABLE is cleared here as well as in the destructor, because one test sets it and it would
  // otherwise stay set for the later tests.
  Components() {
    gPathToIniDir = dir_.Path();
    ISDISABLE = false;
  }
  ~Components() override {
    gPathToIniDir.clear();
    ISDISABLE = false;
  }
  // An empty string means nothing was ever written, since the file is only read when it exists.
  std::string Geometry() const {
    return platform::RealFiles().FileExists(dir_ / "iniFormDim.ini")
               ? ReadFile(dir_ / "iniFormDim.ini")
               : "";
  }
  void Store(const std::string& lines) { WriteFile(dir_ / "iniFormDim.ini", lines); }
  // This is the available area of the primary screen, the one the size rules are checked against.
  QSize Desktop() const { return QGuiApplication::primaryScreen()->availableGeometry().size(); }

  TempDir dir_;
  ScriptedDialogs dialogs_;
};

// The first run keeps where the user left the window, as every later one does.
TEST_F(Components, FirstRunKeepsWhereTheWindowWasLeft) {
  {
    TestWindow window;
    // With no stored entries the window keeps the position and size it was built with.
    EXPECT_EQ(window.pos(), QPoint(0, 0));
    EXPECT_EQ(window.size(), QSize(400, 300));
    EXPECT_FALSE(window.isMaximized());
    window.move(30, 40);
  }
  // Closing the window writes all five keys, and "S" marks a window left normal rather than
  // maximized.
  EXPECT_EQ(Geometry(),
            "frmTest_Top=40\r\nfrmTest_Left=30\r\nfrmTest_Width=400\r\nfrmTest_Height="
            "300\r\nfrmTest_Maximized=S\r\n");
  {
    TestWindow window;
    EXPECT_EQ(window.pos(), QPoint(30, 40));
    window.move(35, 45);
    window.resize(350, 250);
  }
  // The third window is restored from what the second one wrote, moved and resized.
  TestWindow window;
  EXPECT_EQ(window.pos(), QPoint(35, 45));
  EXPECT_EQ(window.size(), QSize(350, 250));
}

// A place kept from a larger screen, or one left of or above it, is moved
// so that the whole window is on the screen; a place on it stays.
TEST_F(Components, AStoredPlaceOffTheScreenIsBroughtOntoIt) {
  const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
  // In each case the expected place is the stored one pulled just far enough that the 400x300
  // window fits. QRect::right() is inclusive, so on a screen spanning x 0..1919, right()+1-400
  // gives x 1520 for the case stored at 5000. A place left of or above the screen is pulled to its
  // top-left corner, a low top is raised while left 10 stays, and a place already on the screen is
  // kept.
  struct Case {
    int top, left;
    QPoint expected;
  } cases[] = {
      {5000, 5000, {room.right() + 1 - 400, room.bottom() + 1 - 300}},
      {-1900, -1900, room.topLeft()},
      {room.bottom() - 100, 10, {10, room.bottom() + 1 - 300}},
      {40, 30, {30, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.top) + "," + std::to_string(c.left));
    Store("frmTest_Top=" + std::to_string(c.top) + "\r\nfrmTest_Left=" + std::to_string(c.left) +
          "\r\n");
    TestWindow window;
    EXPECT_EQ(window.pos(), c.expected);
    window.show();
    // The short wait lets the window system place the frame. frameGeometry includes the title bar,
    // so the check covers the whole window and not just its client area.
    QTest::qWait(1);
    EXPECT_TRUE(room.contains(window.frameGeometry()))
        << window.frameGeometry().x() << "," << window.frameGeometry().y();
  }
}

// A window larger than the screen, as one kept from a larger screen, is made
// as large as the screen and lies wholly on it, title bar included.
TEST_F(Components, AWindowLargerThanTheScreenIsMadeToFitIt) {
  const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
  TestWindow window;
  window.resize(room.width() + 300, room.height() + 200);
  window.show();
  QTest::qWait(1);
  EXPECT_TRUE(room.contains(window.frameGeometry()))
      << window.frameGeometry().width() << "x" << window.frameGeometry().height();
}

// A stored size is applied only when it is strictly smaller than the desktop, and each dimension
// is judged on its own. A zero or exactly desktop-sized size keeps 400x300, while a too-wide width
// with height 200 still applies the height.
TEST_F(Components, SizesApplyOnlyWhenSmallerThanTheDesktop) {
  const QSize desktop = Desktop();
  struct Case {
    int width, height;
    QSize expected;
  } cases[] = {
      {0, 0, {400, 300}},
      {desktop.width(), desktop.height(), {400, 300}},
      {desktop.width() + 5, 200, {400, 200}},
      {321, 123, {321, 123}},
  };
  for (const Case& c : cases) {
    Store("frmTest_Width=" + std::to_string(c.width) +
          "\r\nfrmTest_Height=" + std::to_string(c.height) + "\r\n");
    TestWindow window;
    EXPECT_EQ(window.size(), c.expected) << c.width << "x" << c.height;
  }
}

// Made normal by the user, a window stored as maximized keeps where it was
// left; closed maximized, it keeps the place it had when normal.
TEST_F(Components, AWindowEndingMaximizedKeepsItsNormalPlace) {
  // "M" stores a maximized window; the other four values are its normal place.
  Store(
      "frmTest_Top=11\r\nfrmTest_Left=12\r\nfrmTest_Width=300\r\nfrmTest_Height=200\r\nfrmTest_"
      "Maximized=M\r\n");
  {
    TestWindow window;
    EXPECT_TRUE(window.isMaximized());
    window.show();
    // After the user restores it to normal and moves it, the keeper writes the new normal place
    // and "S".
    window.showNormal();
    window.move(70, 80);
  }
  EXPECT_EQ(Geometry(),
            "frmTest_Top=80\r\nfrmTest_Left=70\r\nfrmTest_Width=300\r\nfrmTest_Height="
            "200\r\nfrmTest_Maximized=S\r\n");
  {
    TestWindow window;
    EXPECT_FALSE(window.isMaximized());
    EXPECT_EQ(window.pos(), QPoint(70, 80));
    window.show();
    // A window closed while maximized writes "M" but keeps Top/Left/Width/Height at the values it
    // had when normal.
    window.showMaximized();
  }
  EXPECT_EQ(Geometry(),
            "frmTest_Top=80\r\nfrmTest_Left=70\r\nfrmTest_Width=300\r\nfrmTest_Height="
            "200\r\nfrmTest_Maximized=M\r\n");
}

TEST_F(Components, EmptySettingsFolderSwitchesGeometryOffForTheRun) {
  // With no settings folder, the first keeper switches ISDISABLE on. From then on, even after the
  // folder is set again, nothing is restored (the window stays at 0,0) and nothing is written, so
  // the file keeps what Store put there.
  gPathToIniDir.clear();
  { TestWindow window; }
  EXPECT_TRUE(ISDISABLE);
  gPathToIniDir = dir_.Path();
  Store("frmTest_Top=40\r\nfrmTest_Left=30\r\nfrmTest_Maximized=S\r\n");
  {
    TestWindow window;
    EXPECT_EQ(window.pos(), QPoint(0, 0));
    window.move(5, 5);
  }
  EXPECT_EQ(Geometry(), "frmTest_Top=40\r\nfrmTest_Left=30\r\nfrmTest_Maximized=S\r\n");
}

TEST_F(Components, EachWindowStoresUnderItsOwnName) {
  {
    TestWindow first("frmOne");
    TestWindow second("frmTwo");
  }
  // Locals are destroyed in reverse order, so frmTwo writes first and its keys come before
  // frmOne's.
  EXPECT_EQ(Geometry(),
            "frmTwo_Top=0\r\nfrmTwo_Left=0\r\nfrmTwo_Width=400\r\nfrmTwo_Height=300\r\nfrmTwo_"
            "Maximized=S\r\nfrmOne_Top=0\r\nfrmOne_Left=0\r\nfrmOne_Width=400\r\nfrmOne_"
            "Height=300\r\nfrmOne_Maximized=S\r\n");
}

// The keeper accepts only a top-level widget: a plain QObject and a widget with a parent both
// throw AppError.
TEST_F(Components, OwnerMustBeAWindow) {
  QObject notAWindow;
  EXPECT_THROW(TZLFormPosSize{&notAWindow}, AppError);
  QWidget window;
  QWidget child(&window);
  EXPECT_THROW(TZLFormPosSize{&child}, AppError);
}

// A window with one spinner and an edit to take the focus.
struct SpinnerWindow : QWidget {
  // FinishLoading runs after every child exists, which is when the spinner restores its stored
  // value.
  SpinnerWindow(int low, int high) {
    setObjectName("frmSpin");
    auto* layout = new QVBoxLayout(this);
    spinner = new TZLIniSpinner(this);
    spinner->setObjectName("ZLIniSpinner1");
    spinner->setRange(low, high);
    other = new QLineEdit(this);
    layout->addWidget(spinner);
    layout->addWidget(other);
    QObject::connect(spinner, &TZLIniSpinner::Changed,
                     [this] { changes.push_back(spinner->value()); });
    toolkit::FinishLoading(this);
  }
  // setFocus only takes effect in a shown and active window, so the window is first shown and made
  // active.
  void Focus(QWidget* widget) {
    show();
    QApplication::setActiveWindow(this);
    widget->setFocus();
  }
  TZLIniSpinner* spinner;
  QLineEdit* other;
  std::vector<int> changes;
};

TEST_F(Components, SpinnerRestoresItsTextWithinItsRange) {
  // Each tuple is the stored text, the range and the value expected. Stored values are clamped
  // into the range, and text that does not parse counts as 0 and is then raised to the minimum.
  // The INT_MIN case shows the low end of a full-range spinner is kept, not wrapped.
  const std::tuple<std::string, int, int, int> cases[] = {
      {"", 14, 1000, 14},  // no value: "0", raised to the minimum
      {"ZLIniSpinner1=250\r\n", 14, 1000, 250},
      {"ZLIniSpinner1=5000\r\n", 14, 1000, 1000},
      {"ZLIniSpinner1=abc\r\n", 14, 1000, 14},
      {"ZLIniSpinner1=99999999999\r\n", 14, 1000, 1000},  // past 32 bits: still the nearest end
      {"ZLIniSpinner1=-2147483648\r\n", INT_MIN, INT_MAX, INT_MIN},
  };
  for (const auto& [stored, low, high, expected] : cases) {
    Store(stored);
    SpinnerWindow window(low, high);
    EXPECT_EQ(window.spinner->value(), expected) << stored;
  }
}

TEST_F(Components, SpinnerStoresOnlyChangesMadeWhileFocused) {
  SpinnerWindow window(0, 100);
  EXPECT_EQ(Geometry(), "");  // the restore at load is not stored
  window.Focus(window.other);
  // The change is made while the edit has focus, so it is not written, but it still emits Changed
  // (42 in the list below).
  window.spinner->setValue(42);
  EXPECT_EQ(Geometry(), "");
  window.Focus(window.spinner);
  ASSERT_TRUE(window.spinner->hasFocus());
  // Only a change made while the spinner has focus is written under its object name.
  QTest::keyClick(window.spinner, Qt::Key_Up);
  EXPECT_EQ(window.changes, (std::vector<int>{42, 43}));  // the window hears of both
  EXPECT_EQ(Geometry(), "ZLIniSpinner1=43\r\n");
  // IniKey replaces the key used for later writes, and the entry under the old key is left in the
  // file.
  window.spinner->IniKey = "OwnKey";
  QTest::keyClick(window.spinner, Qt::Key_Up);
  EXPECT_EQ(Geometry(), "ZLIniSpinner1=43\r\nOwnKey=44\r\n");
}

struct RadioWindow : QWidget {
  // SetItemIndex before FinishLoading sets the window's own default, and FinishLoading then puts a
  // stored index over it.
  explicit RadioWindow(int initialIndex) {
    setObjectName("frmRadio");
    group = new TZLIniRadioGroup(this);
    group->setObjectName("zlIniRgrpModus");
    group->setTitle("Modus");
    group->SetColumns(2);
    group->SetItems({"Invoeren", "Omzetten"});
    group->SetItemIndex(initialIndex);
    QObject::connect(group, &TZLIniRadioGroup::SelectionChanged,
                     [this] { selections.push_back(group->ItemIndex()); });
    toolkit::FinishLoading(this);
  }
  TZLIniRadioGroup* group;
  std::vector<int> selections;
};

TEST_F(Components, RadioGroupRestoresAndWritesBackADifferentIndexWhileLoading) {
  // A stored 1 over the default 0 is restored, raises SelectionChanged once, and is written back.
  Store("zlIniRgrpModus=1\r\n");
  RadioWindow window(0);
  EXPECT_EQ(window.group->ItemIndex(), 1);
  EXPECT_EQ(window.selections, (std::vector<int>{1}));
  Store("");
  RadioWindow same(0);  // default 0 equals the window's own: nothing is written while loading
  EXPECT_EQ(Geometry(), "");
}

// A click writes the new index at once. The file is emptied afterwards to show that destruction
// writes it again.
TEST_F(Components, RadioGroupWritesEveryChangeAndAtDestruction) {
  {
    RadioWindow window(0);
    window.group->findChildren<QRadioButton*>()[1]->click();
    EXPECT_EQ(Geometry(), "zlIniRgrpModus=1\r\n");
    Store("");
  }
  EXPECT_EQ(Geometry(), "zlIniRgrpModus=1\r\n");  // written again, changed or not
}

TEST_F(Components, RadioGroupIgnoresAStoredIndexOutsideItsItems) {
  // A stored 7 lies outside the two items and is ignored, so the window's own 1 stays. Setting
  // index 2 directly throws instead.
  Store("zlIniRgrpModus=7\r\n");
  RadioWindow window(1);
  EXPECT_EQ(window.group->ItemIndex(), 1);
  EXPECT_THROW(window.group->SetItemIndex(2), AppError);
}

TEST_F(Components, SettingsWriteThatFailsIsReportedNotFatal) {
  // The folder does not exist, so every write fails. Each failure is reported as a dialog while
  // the index still changes.
  gPathToIniDir = dir_ / "missing";
  {
    RadioWindow window(0);
    window.group->findChildren<QRadioButton*>()[1]->click();
    EXPECT_EQ(window.group->ItemIndex(), 1);
  }
  ASSERT_EQ(dialogs_.shown.size(), 2u);  // the click, then the destruction
  for (const std::string& shown : dialogs_.shown)
    EXPECT_TRUE(shown.starts_with("error: Cannot create file")) << shown;
}

}  // namespace
