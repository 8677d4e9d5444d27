#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

#include "app/globals.h"
#include "data/datamodule.h"
#include "gui/app_fixture.h"
#include "gui/child.h"
#include "platform/app_error.h"
#include "support/database_fixture.h"
#include "toolkit/application.h"
#include "toolkit/db_controls.h"
#include "windows/frm_items.h"
#include "windows/frm_settings.h"
#include "windows/frm_shownotes.h"

namespace {

// Stored values whose characters an editor shows otherwise than they are stored.
const std::string kValues[] = {
    "\xD7\x94\t\xD7\x95\xC2\xA0",                      // he, tab, vav, no-break space
    "first line\r\nsecond line",                       // CR LF
    "first line\rsecond line",                         // a lone CR
    "one\ntwo\r\nthree",                               // mixed line breaks
    "line\xE2\x80\xA8same paragraph\xE2\x80\xA9next",  // U+2028, U+2029
    "\xF0\x9F\x98\x80\xD7\x90\xD6\xBC",                // outside the BMP, alef with dagesh
};

class DataAwareMemo : public AppTest {
 protected:
  // Two rows in Items and in TheSettings; the first holds `value` in every memo column.
  void Store(const std::string& value) {
    SqlProbe db(DbPath());
    db.Exec("delete from Items; delete from TheSettings");
    auto quoted = [](const std::string& text) { return "cast(x'" + Hex(text) + "' as text)"; };
    db.Exec("insert into Items (_id, pkey, itm_HebrSign, itm_Notes) values (10, 'k1', " +
            quoted(value) + ", " + quoted(value) + "), (20, 'k2', 'zz', 'other')");
    db.Exec("insert into TheSettings (_id, stng_Nm, stng_MemoVal) values (10, 'a', " +
            quoted(value) + "), (20, 'b', 'other')");
  }
  std::string StoredItem(const char* column) {
    return SqlProbe(DbPath()).Value(std::string("select hex(") + column +
                                    ") from Items where _id = 10");
  }
  std::string StoredSetting() {
    return SqlProbe(DbPath()).Value("select hex(stng_MemoVal) from TheSettings where _id = 10");
  }
  static std::string Hex(const std::string& bytes) {
    std::string hex;
    for (unsigned char c : bytes)
      hex += "0123456789ABCDEF"[c >> 4], hex += "0123456789ABCDEF"[c & 15];
    return hex;
  }
  // A new start of the program on `value`, with its main window shown.
  std::unique_ptr<TfrmItems> StartOn(const std::string& value) {
    Store(value);
    Restart();
    Connect();
    auto main = std::make_unique<TfrmItems>();
    main->show();
    return main;
  }
  // Clicks into the memo, goes to its end and types `typed` (nothing when empty).
  void EditAtTheEnd(toolkit::DBMemo& memo, const char* typed) {
    memo.window()->activateWindow();
    QTest::mouseClick(memo.viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(&memo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&memo, QString::fromUtf8(typed));
    Settle();
  }
};

TEST_F(DataAwareMemo, WritesBackExactlyWhatTheUserSawAndTyped) {
  for (const std::string& value : kValues) {
    const auto window = StartOn(value);
    TfrmItems& main = *window;
    Settle();
    dataset::Query& items = MainDataMod->SQLQryItems;
    const auto goTo = [](dataset::Query& query, std::int64_t id) {
      ASSERT_TRUE(query.Locate("_id", id));
      Settle();
    };
    goTo(items, 10);
    // The Notes page.
    Child<QTabWidget>(main, "thePageControl")->setCurrentWidget(Child<QWidget>(main, "tbshtNotes"));
    EditAtTheEnd(*Child<toolkit::DBMemo>(main, "dbmmDocNotes"), "y");
    goTo(items, 20);
    EXPECT_EQ(StoredItem("itm_Notes"), Hex(value + "y")) << Hex(value);

    goTo(items, 10);
    Child<QCheckBox>(main, "chckBxShowNotes")->setChecked(true);  // the enlarged-sign viewer
    Settle();
    EditAtTheEnd(*main.fNotesForm->dbTxtNotes, "y");
    // No text makes such a sign: it is refused, the stored one kept as it was.
    EXPECT_THROW(items.Post(), AppError) << Hex(value);
    items.Cancel();
    EXPECT_EQ(StoredItem("itm_HebrSign"), Hex(value)) << Hex(value);
    Child<QCheckBox>(main, "chckBxShowNotes")->setChecked(false);

    TfrmSettings::ShowfrmSettings();  // the settings window's memo tab
    Settle();
    frmSettings->thePageControl->setCurrentWidget(frmSettings->tbshtNotes);
    goTo(MainDataMod->SQLQrySettings, 10);
    EditAtTheEnd(*frmSettings->dbmmDocNotes, "y");
    goTo(MainDataMod->SQLQrySettings, 20);
    EXPECT_EQ(StoredSetting(), Hex(value + "y")) << Hex(value);
    goTo(MainDataMod->SQLQrySettings, 10);
    frmSettings->chckBxShowNotes->setChecked(true);  // the same viewer on the settings' memo
    Settle();
    EditAtTheEnd(*frmSettings->fNotesForm->dbTxtNotes, "y");
    goTo(MainDataMod->SQLQrySettings, 20);
    EXPECT_EQ(StoredSetting(), Hex(value + "yy")) << Hex(value);
    frmSettings->chckBxShowNotes->setChecked(false);
    frmSettings->close();
    toolkit::DestroyApplicationWindows();
  }
}

TEST_F(DataAwareMemo, AMemoTheUserDidNotChangeWritesNothing) {
  for (const std::string& value : kValues) {
    const auto window = StartOn(value);
    TfrmItems& main = *window;
    Child<QTabWidget>(main, "thePageControl")->setCurrentWidget(Child<QWidget>(main, "tbshtNotes"));
    Settle();
    ASSERT_TRUE(MainDataMod->SQLQryItems.Locate("_id", std::int64_t{10}));
    Settle();
    // Clicked into, cursor moved, nothing typed.
    EditAtTheEnd(*Child<toolkit::DBMemo>(main, "dbmmDocNotes"), "");
    EXPECT_EQ(MainDataMod->SQLQryItems.GetState(), dataset::State::Browse) << Hex(value);
    EditAtTheEnd(*Child<toolkit::DBMemo>(main, "dbmmDocNotes"), "x");
    // Typed and taken back.
    QTest::keyClick(Child<toolkit::DBMemo>(main, "dbmmDocNotes"), Qt::Key_Backspace);
    ASSERT_TRUE(MainDataMod->SQLQryItems.Locate("_id", std::int64_t{20}));
    EXPECT_EQ(StoredItem("itm_Notes"), Hex(value));
    EXPECT_TRUE(MainDataMod->SQLQryItems.PendingChanges().empty());
  }
}

}  // namespace
