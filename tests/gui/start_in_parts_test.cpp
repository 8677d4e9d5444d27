// The main window on a large table: it is painted holding the first rows
// only and reads the rest after; once they are there it shows, counts,
// finds and converts as over a table read at once, and whatever the user
// does before then meets every row. Its grid repaints what changed.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/globals.h"
#include "common/hv_inifile.h"
#include "common/text_codec.h"
#include "components/ZL_IniComponent.h"
#include "components/ZL_IniRadioGroup.h"
#include "data/datamodule.h"
#include "gui/child.h"
#include "gui/mapping_grid_fixture.h"
#include "support/database_fixture.h"
#include "toolkit/db_navigator.h"
#include "windows/items_filter_bar.h"
#include "windows/rendered_count.h"

namespace {

constexpr int kRows = 4000;
constexpr int kFirstPart = 1024;

// A letter with two accents, distinct for each `n` below 27 * 45 * 45.
std::string Sign(int n) {
  std::u16string sign(1, char16_t(0x05D0 + n % 27));
  for (int rest = n / 27, i = 0; i < 2; ++i, rest /= 45) sign += char16_t(0x0591 + rest % 45);
  return Utf16ToUtf8(sign);
}

// Every third row still to do; every 500th rendered "found".
std::string ManyRows() {
  std::string rows = "insert into Items (_id, pkey, itm_HebrSign, itm_PhoneticSign) values ";
  for (int n = 0; n < kRows; ++n) {
    const std::string rendering = n % 500 == 7 ? "found" : n % 3 ? "r" + std::to_string(n) : "%";
    rows += (n ? ", (" : "(") + std::to_string(10 * (n + 1)) + ", 'k" + std::to_string(n) + "', '" +
            Sign(n) + "', '" + rendering + "')";
  }
  return rows;
}

// Whether the window's query held every row when the window was first painted.
class FirstPaint : public QObject {
 public:
  explicit FirstPaint(QWidget& window) : window_(window) { qApp->installEventFilter(this); }
  bool painted = false;
  int rowsHeld = -1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!painted && event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == &window_) {
      painted = true;
      rowsHeld = MainDataMod->SQLQryItems.RowsHeld();
    }
    return false;
  }

 private:
  QWidget& window_;
};

class StartInParts : public MappingGrid {
 protected:
  StartInParts() { SqlProbe(DbPath()).Exec(ManyRows()); }
  // The signs and renderings in the order the grid shows them, from the file.
  std::vector<std::vector<std::string>> FileOrder() {
    return SqlProbe(DbPath()).Rows(
        "select itm_HebrSign, itm_PhoneticSign from Items "
        "order by itm_HebrSign, cast(itm_Title as varchar(254)), _id");
  }
  std::string FileValue(const std::string& sql) { return SqlProbe(DbPath()).Value(sql); }
  dataset::Query& Items() { return MainDataMod->SQLQryItems; }
  std::string Shown(int row, int column) {
    return Grid().Model().data(Cell(row, column), Qt::DisplayRole).toString().toStdString();
  }
  std::string Convert(const std::string& text) {
    Child<TZLIniRadioGroup>(*window_, "zlIniRgrpModus")->findChildren<QRadioButton*>()[1]->click();
    Child<QPlainTextEdit>(*window_, "mmHebrText")->setPlainText(QString::fromStdString(text));
    Child<QPushButton>(*window_, "btnOmzetten")->click();
    return Child<QPlainTextEdit>(*window_, "mmPhoneticText")->toPlainText().toStdString();
  }
};

TEST_F(StartInParts, TheWindowIsPaintedWithTheFirstRowsAndShowsEveryRowOnceRead) {
  window_ = std::make_unique<TfrmItems>();
  FirstPaint first(*window_);
  window_->show();
  Child<QTabWidget>(*window_, "thePageControl")
      ->setCurrentWidget(Child<QWidget>(*window_, "tbshtOverz"));
  SettleUntilRead();
  ASSERT_TRUE(first.painted);
  EXPECT_EQ(first.rowsHeld, kFirstPart);

  const auto file = FileOrder();
  ASSERT_EQ(Grid().Model().rowCount(), kRows);
  for (const int row : {0, kFirstPart - 1, kFirstPart, kRows - 1}) {
    EXPECT_EQ(Shown(row, 0), file[size_t(row)][0]) << row;
    EXPECT_EQ(Shown(row, 1), file[size_t(row)][1]) << row;
  }
  const std::string rows = std::to_string(kRows);
  EXPECT_EQ(Child<ItemsFilterBar>(*window_, "filterBar")->lblRowsShown->text().toStdString(),
            rows + " of " + rows + " rows");
  Settle();  // the count is shown once per turn
  const std::string rendered =
      SqlProbe(DbPath()).Value("select count(*) from Items where itm_PhoneticSign <> '%'");
  EXPECT_EQ(Child<QLabel>(*window_, "lblRendered")->text().toStdString(),
            rendered + " of " + rows + " signs rendered");

  Child<toolkit::DBNavigator>(*window_, "theDbNavigator")->Click(toolkit::DBNavigator::Last);
  Settle();
  EXPECT_EQ(Items().FieldByName("itm_HebrSign").AsString(), file.back()[0]);
  EXPECT_EQ(Grid().currentIndex().row(), kRows - 1);

  Child<ItemsFilterBar>(*window_, "filterBar")->edtFilter->setFocus();
  QTest::keyClicks(Child<ItemsFilterBar>(*window_, "filterBar")->edtFilter, "found");
  Settle();
  const std::string found =
      SqlProbe(DbPath()).Value("select count(*) from Items where itm_PhoneticSign = 'found'");
  EXPECT_EQ(Child<ItemsFilterBar>(*window_, "filterBar")->lblRowsShown->text().toStdString(),
            found + " of " + rows + " rows");
  EXPECT_EQ(Convert(file.back()[0]), file.back()[1]);
}

// A stored order is set while the window holds the first rows only: the
// rows read after take their places in it, as if they were sorted at once.
TEST_F(StartInParts, RowsReadAfterTheStoredOrderWasSetTakeTheirPlacesInIt) {
  NewGeometryIniObject()->WriteIniString("frmItems_theDbgrd_SortField", "itm_PhoneticSign");
  NewGeometryIniObject()->WriteIniString("frmItems_theDbgrd_SortOrder", "D");
  Show();
  ASSERT_FALSE(Items().AllRead());
  SettleUntilRead();
  const auto shown = [this] {
    std::vector<std::string> renderings;
    for (int row = 0; row < Grid().Model().rowCount(); ++row) renderings.push_back(Shown(row, 1));
    return renderings;
  };
  const std::vector<std::string> afterParts = shown();
  ASSERT_EQ(afterParts.size(), size_t(kRows));
  Grid().SortByField("itm_PhoneticSign", Qt::DescendingOrder);  // every row sorted at once
  EXPECT_EQ(afterParts, shown());
  EXPECT_EQ(Grid().horizontalHeader()->sortIndicatorSection(), 1);
}

// Before the rest is read: each action reads it first and so meets the table.
TEST_F(StartInParts, WhatTheUserDoesBeforeTheRestIsReadMeetsEveryRow) {
  struct Case {
    const char* what;
    std::function<void()> act;
    int rowsAfter;
  };
  const std::vector<Case> cases = {
      {"a typed cell, posted",
       [this] {
         Grid().setCurrentIndex(Cell(0, 1));
         TypeText("z");
         Type(Qt::Key_Return);
         EXPECT_EQ(FileValue("select itm_PhoneticSign from Items where itm_HebrSign = '" +
                             FileOrder()[0][0] + "'"),
                   "z");
       },
       kRows},
      {"a deleted row",
       [this] {
         dialogs_.yesNoAnswers = {true};
         Grid().setCurrentIndex(Cell(0, 1));
         QTest::keyClick(&Grid(), Qt::Key_Delete, Qt::ControlModifier);
         EXPECT_EQ(FileValue("select count(*) from Items"), std::to_string(kRows - 1));
       },
       kRows - 1},
      {"a convert of the last sign",
       [this] {
         const auto file = FileOrder();
         EXPECT_EQ(Convert(file.back()[0]), file.back()[1]);
       },
       kRows},
      {"a collect of a sign the rest holds",
       [this] {
         Child<TZLIniRadioGroup>(*window_, "zlIniRgrpModus")
             ->findChildren<QRadioButton*>()[0]
             ->click();
         Child<QPlainTextEdit>(*window_, "mmHebrText")
             ->setPlainText(QString::fromStdString(FileOrder().back()[0]));
         Child<QPushButton>(*window_, "btnOmzetten")->click();
         EXPECT_EQ(FileValue("select count(*) from Items"), std::to_string(kRows));
       },
       kRows},
      {"the navigator's last row",
       [this] {
         Child<toolkit::DBNavigator>(*window_, "theDbNavigator")->Click(toolkit::DBNavigator::Last);
         EXPECT_EQ(Items().FieldByName("itm_HebrSign").AsString(), FileOrder().back()[0]);
       },
       kRows},
  };
  const std::string original = ManyRows();
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    window_.reset();
    Restart();
    SqlProbe(DbPath()).Exec("delete from Items; " + original);
    Show();
    ASSERT_FALSE(Items().AllRead());
    each.act();
    EXPECT_TRUE(Items().AllRead());
    EXPECT_EQ(Items().RecordCount(), each.rowsAfter);
    Settle();
    EXPECT_EQ(Grid().Model().rowCount(), each.rowsAfter);
  }
}

// A move repaints the two indicators it changes and no cell's value; an
// edit that begins repaints its row's indicator; a posted cell repaints its
// own row; a refresh shows what another program stored.
TEST_F(StartInParts, TheGridRepaintsWhatChanged) {
  Show();
  Grid().setFocus();
  SettleUntilRead();
  QSignalSpy changed(&Grid().Source(), &QAbstractItemModel::dataChanged);
  QRegion indicators;
  struct Painted : QObject {
    explicit Painted(QRegion& region) : region_(region) {}
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) region_ += static_cast<QPaintEvent*>(event)->region();
      return false;
    }
    QRegion& region_;
  } painted(indicators);
  QHeaderView& header = *Grid().verticalHeader();
  header.viewport()->installEventFilter(&painted);
  const auto section = [&](int row) {
    return QRect(0, header.sectionViewportPosition(row), header.width(), header.sectionSize(row));
  };
  Click(2, 1);
  indicators = {};
  QTest::keyClick(&Grid(), Qt::Key_Down);
  Settle();
  EXPECT_TRUE(indicators.contains(section(2)));
  EXPECT_TRUE(indicators.contains(section(3)));
  EXPECT_FALSE(indicators.intersects(section(8)));
  EXPECT_EQ(header.model()->headerData(3, Qt::Vertical).toString(), QStringLiteral("\u25B6"));
  EXPECT_EQ(changed.count(), 0);

  indicators = {};
  TypeText("z");
  EXPECT_TRUE(indicators.contains(section(3)));
  EXPECT_FALSE(indicators.intersects(section(2)));
  EXPECT_EQ(header.model()->headerData(3, Qt::Vertical).toString(), QStringLiteral("I"));
  Type(Qt::Key_Return);
  Settle();  // the grid repaints on the turn after the post
  ASSERT_GT(changed.count(), 0);
  for (const QList<QVariant>& signal : changed) {
    EXPECT_EQ(signal[0].toModelIndex().row(), 3);
    EXPECT_EQ(signal[1].toModelIndex().row(), 3);
  }
  EXPECT_EQ(Shown(3, 1), "z");

  SqlProbe(DbPath()).Exec("update Items set itm_PhoneticSign = 'theirs' where itm_HebrSign = '" +
                          FileOrder()[3][0] + "'");
  Child<toolkit::DBNavigator>(*window_, "theDbNavigator")->Click(toolkit::DBNavigator::Refresh);
  Settle();
  EXPECT_EQ(Shown(3, 1), "theirs");
  EXPECT_EQ(Grid().currentIndex(), Cell(3, 1));
}

}  // namespace
