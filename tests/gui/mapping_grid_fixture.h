#pragma once
// The main window on its Mapping page over rows a test puts in the file,
// driven as the user drives it: mouse clicks on cells, keys to whatever has
// the focus.
#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "gui/app_fixture.h"
#include "gui/child.h"
#include "support/database_fixture.h"
#include "toolkit/db_grid.h"
#include "windows/frm_items.h"

inline const std::string alef = "\xD7\x90", bet = "\xD7\x91", gimel = "\xD7\x92";

// The main window on its Mapping page, its grid focused, over rows the test puts in the file.
class MappingGrid : public AppTest {
 protected:
  void Open(const std::string& rowsSql = {}) {
    if (!rowsSql.empty()) SqlProbe(DbPath()).Exec(rowsSql);
    Show();
    SettleUntilRead();
  }
  // The window shown on its Mapping page, before it has had a turn to read the rest of its rows.
  void Show() {
    window_ = std::make_unique<TfrmItems>();
    window_->show();
    window_->activateWindow();
    Child<QTabWidget>(*window_, "thePageControl")
        ->setCurrentWidget(Child<QWidget>(*window_, "tbshtOverz"));
    Grid().setFocus();
  }
  ~MappingGrid() override { window_.reset(); }
  toolkit::DBGrid& Grid() { return *Child<toolkit::DBGrid>(*window_, "theDbgrd"); }
  QModelIndex Cell(int row, int column) { return Grid().Model().index(row, column); }
  void Click(int row, int column) {
    Grid().scrollTo(Cell(row, column));
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {},
                      Grid().visualRect(Cell(row, column)).center());
    Settle();
  }
  // Keys as the user types them, to whatever has the focus.
  void Type(Qt::Key key) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &Grid();
    QTest::keyClick(target, key, Qt::NoModifier);
    Settle();
  }
  // Each character goes where the focus is by then: the first may open a cell editor.
  void TypeText(const char* text) {
    for (const QChar character : QString::fromUtf8(text)) {
      QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &Grid();
      QTest::keyClicks(target, QString(character));
      Settle();
    }
  }
  std::vector<std::vector<std::string>> FileRows() {
    return SqlProbe(DbPath()).Rows(
        "select itm_HebrSign, itm_PhoneticSign from Items order by itm_HebrSign");
  }
  static std::string ThreeSigns() {
    return "insert into Items (_id, pkey, itm_HebrSign, itm_PhoneticSign) values (10, 'k1', '" +
           alef + "', '%'), (20, 'k2', '" + bet + "', '%'), (30, 'k3', '" + gimel + "', '%')";
  }

  // As many rows as Genesis has signs: "sign100000", "sign100001", ...
  static std::string ManySigns() {
    std::string rows = "insert into Items (_id, pkey, itm_HebrSign, itm_PhoneticSign) values ";
    for (int i = 0; i < 3021; ++i)
      rows += (i ? ", (" : "(") + std::to_string(10 * (i + 1)) + ", 'k" + std::to_string(i) +
              "', 'sign" + std::to_string(100000 + i) + "', '%')";
    return rows;
  }

  std::unique_ptr<TfrmItems> window_;
};
