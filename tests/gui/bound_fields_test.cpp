// Typing into every bound control of the main window, from every value a
// user meets there: the database holds exactly what the user saw and typed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>

#include "app/globals.h"
#include "data/datamodule.h"
#include "dataset/query.h"
#include "gui/app_fixture.h"
#include "gui/child.h"
#include "support/database_fixture.h"
#include "toolkit/db_controls.h"
#include "toolkit/db_grid.h"
#include "toolkit/db_navigator.h"
#include "windows/frm_items.h"
#include "windows/frm_shownotes.h"

namespace {

std::string Hex(const std::string& bytes) {
  std::string hex;
  for (const unsigned char c : bytes)
    hex += "0123456789ABCDEF"[c >> 4], hex += "0123456789ABCDEF"[c & 15];
  return hex;
}

// A stored value as SQL, its bytes as they are; NULL for none.
std::string Sql(const std::optional<std::string>& value) {
  return value ? "cast(x'" + Hex(*value) + "' as text)" : "null";
}

// The values a field starts from.
const std::optional<std::string> kStarts[] = {std::nullopt, "", "text", "one\r\ntwo"};

// Stored values whose characters an editor shows otherwise than they are stored.
const std::string kAwkward[] = {
    "a\xC2\xA0z",                                      // no-break space
    "first line\r\nsecond line",                       // CR LF
    "first line\rsecond line",                         // a lone CR
    "\xD7\x94\t\xD7\x95\t",                            // tabs between Hebrew letters
    "\xF0\x9F\x98\x80 smile",                          // outside the BMP
    "\xE2\x80\x8F\xD7\x90\xE2\x80\x8E x\xE2\x80\xAB",  // RLM, LRM and RLE marks
};

const std::string tav = "\xD7\xAA";

// A bound control of the main window and how the user reaches it.
struct Control {
  const char* name;
  const char* column;
  std::function<QWidget*(TfrmItems&)> open;
};

class BoundFields : public AppTest {
 protected:
  ~BoundFields() override { window_.reset(); }

  // Row 10 holds `value` in `column`; row 20 is another row to move to.
  TfrmItems& StartOn(const std::string& column, const std::optional<std::string>& value) {
    window_.reset();
    SqlProbe db(DbPath());
    db.Exec("delete from Items");
    std::map<std::string, std::string> values = {{"itm_HebrSign", "'x'"},
                                                 {"itm_PhoneticSign", "'p'"}};
    values[column] = Sql(value);
    std::string columns = "_id, pkey", row = "10, 'k1'";
    for (const auto& [name, sql] : values) columns += ", " + name, row += ", " + sql;
    db.Exec("insert into Items (" + columns + ") values (" + row + ")");
    db.Exec("insert into Items (_id, pkey, itm_HebrSign) values (20, 'k2', '" + tav + "')");
    db.Exec("delete from SleutelWaarden where NmTabel = 'SQLQryItems'");
    db.Exec("insert into SleutelWaarden (LtsteWrde, NmTabel) values (20, 'SQLQryItems')");
    Restart();
    Connect();
    window_ = std::make_unique<TfrmItems>();
    window_->show();
    window_->activateWindow();
    Settle();
    GoTo(10);
    return *window_;
  }
  void GoTo(std::int64_t id) {
    ASSERT_TRUE(MainDataMod->SQLQryItems.Locate("_id", id));
    Settle();
  }
  std::string Stored(const char* column, std::int64_t id) {
    return SqlProbe(DbPath()).Value(std::string("select coalesce(hex(") + column +
                                    "), 'NULL') from Items where _id = " + std::to_string(id));
  }

  // The controls, each opened on the current row as the user opens it.
  static std::vector<Control> Controls() {
    return {
        {"Title", "itm_Title",
         [](TfrmItems& window) {
           return OnPage(window, Child<QWidget>(window, "tbshtDetails"),
                         Child<toolkit::DBEdit>(window, "dbedtTitle"));
         }},
        {"File path", "itm_DocFile",
         [](TfrmItems& window) {
           return OnPage(window, Child<QWidget>(window, "tbshtDetails"),
                         Child<toolkit::DBEdit>(window, "dbedtFilePath"));
         }},
        {"Notes", "itm_Notes",
         [](TfrmItems& window) {
           return OnPage(window, Child<QWidget>(window, "tbshtNotes"),
                         Child<toolkit::DBMemo>(window, "dbmmDocNotes"));
         }},
        {"viewer", "itm_HebrSign",
         [](TfrmItems& window) -> QWidget* {
           Child<QCheckBox>(window, "chckBxShowNotes")->setChecked(true);
           Settle();
           return window.fNotesForm->dbTxtNotes;
         }},
        {"grid cell", "itm_Title", [](TfrmItems& window) { return GridEditor(window, 4); }},
        {"grid cell", "itm_PhoneticSign", [](TfrmItems& window) { return GridEditor(window, 1); }},
    };
  }
  static QWidget* OnPage(TfrmItems& window, QWidget* page, QWidget* control) {
    Child<QTabWidget>(window, "thePageControl")->setCurrentWidget(page);
    Settle();
    return control;
  }
  // Opens the editor of `column` on the grid's current row with F2, as the user would.
  static QWidget* GridEditor(TfrmItems& window, int column) {
    Child<QTabWidget>(window, "thePageControl")
        ->setCurrentWidget(Child<QWidget>(window, "tbshtOverz"));
    toolkit::DBGrid& grid = *Child<toolkit::DBGrid>(window, "theDbgrd");
    grid.setFocus();
    grid.setCurrentIndex(grid.Model().index(MainDataMod->SQLQryItems.RecNo(), column));
    QTest::keyClick(&grid, Qt::Key_F2);
    Settle();
    return QApplication::focusWidget();
  }
  // Clicks into `control`, goes to the end of its text and types `typed`.
  static void TypeAtEnd(QWidget* control, const char* typed) {
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
      QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
      QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    } else {
      control->setFocus();
      QTest::keyClick(control, Qt::Key_End);
    }
    for (const QChar character : QString::fromUtf8(typed)) {
      if (character.unicode() < 0x80) {
        QTest::keyClick(control, character.toLatin1());
        continue;
      }
      // Beyond ASCII as a keyboard with the character types it.
      QTest::sendKeyEvent(QTest::Press, control, Qt::Key_unknown, QString(character), {});
      QTest::sendKeyEvent(QTest::Release, control, Qt::Key_unknown, QString(character), {});
    }
    Settle();
  }
  static QString Held(QWidget* control) {
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) return memo->toPlainText();
    return qobject_cast<QLineEdit*>(control)->text();
  }

  std::unique_ptr<TfrmItems> window_;
};

// The sign a viewer types into stays one a text makes: a letter and its
// marks (the other starting values are refused as signs, see typed_sign_test).
const std::optional<std::string> kSignStarts[] = {tav, tav + "\xD6\xBC"};
const char* const kSignMark = "\xD6\xB8";  // qamats

bool IsSign(const Control& control) {
  return control.column == std::string("itm_HebrSign");
}

TEST_F(BoundFields, TypingIntoAnyControlFromAnyStartingValueStoresWhatWasTyped) {
  for (const Control& control : Controls()) {
    const std::vector<std::optional<std::string>> starts =
        IsSign(control) ? std::vector(std::begin(kSignStarts), std::end(kSignStarts))
                        : std::vector(std::begin(kStarts), std::end(kStarts));
    const char* typed = IsSign(control) ? kSignMark : "a";
    for (const std::optional<std::string>& start : starts) {
      const std::string label = std::string(control.name) + " from " + Sql(start);
      TfrmItems& window = StartOn(control.column, start);
      TypeAtEnd(control.open(window), typed);
      GoTo(20);  // moving on posts the row
      EXPECT_EQ(Stored(control.column, 10), Hex(start.value_or("") + typed)) << label;
      EXPECT_TRUE(dialogs_.shown.empty()) << label << ": " << dialogs_.shown.front();
      dialogs_.shown.clear();
    }
  }
}

TEST_F(BoundFields, TypingIntoAnyControlOfANewRowStoresWhatWasTyped) {
  for (const Control& control : Controls()) {
    TfrmItems& window = StartOn(control.column, "old");
    Child<QTabWidget>(window, "thePageControl")
        ->setCurrentWidget(Child<QWidget>(window, "tbshtDetails"));
    Child<toolkit::DBNavigator>(window, "theDbNavigator")->Click(toolkit::DBNavigator::Insert);
    Settle();
    ASSERT_EQ(MainDataMod->SQLQryItems.GetState(), dataset::State::Insert) << control.name;
    QWidget* editor = control.open(window);
    const std::string stamped =  // what a new row gets without the user, such as "%"
        MainDataMod->SQLQryItems.FieldByName(control.column).AsString();
    const std::string typed = IsSign(control) ? tav : "a";  // a new row's sign is a letter
    TypeAtEnd(editor, typed.c_str());
    Child<toolkit::DBNavigator>(window, "theDbNavigator")->Click(toolkit::DBNavigator::Post);
    EXPECT_EQ(SqlProbe(DbPath()).Value(std::string("select hex(") + control.column +
                                       ") from Items where _id = 30"),
              Hex(stamped + typed))
        << control.name << " " << control.column;
    EXPECT_TRUE(dialogs_.shown.empty()) << control.name << ": " << dialogs_.shown.front();
    dialogs_.shown.clear();
  }
}

TEST_F(BoundFields, CharactersTheUserDidNotTouchKeepTheirBytesInEveryControl) {
  for (const Control& control : Controls()) {
    if (control.column == std::string("itm_HebrSign") ||
        control.column == std::string("itm_DocFile"))
      continue;  // the same edit and memo as Title and Notes
    for (const std::string& value : kAwkward) {
      TfrmItems& window = StartOn(control.column, value);
      TypeAtEnd(control.open(window), "y");
      GoTo(20);
      EXPECT_EQ(Stored(control.column, 10), Hex(value + "y"))
          << control.name << " " << control.column << " " << Hex(value);
    }
  }
}

// The data refuses the write (as after a restore): the user is told, and the
// control shows what the field really holds, not the text that was refused.
TEST_F(BoundFields, AfterARefusedWriteEveryControlShowsTheStoredValue) {
  for (const Control& control : Controls()) {
    TfrmItems& window = StartOn(control.column, "kept");
    MainDataMod->RefuseWrites("not written");
    QWidget* editor = control.open(window);
    TypeAtEnd(editor, "Q");
    if (editor == Child<toolkit::DBGrid>(window, "theDbgrd")) {
      // Refused before a cell editor opens: F2, and then the typed key, each told once.
      EXPECT_EQ(dialogs_.shown, std::vector<std::string>(2, "error: not written"))
          << control.name << " " << control.column;
      EXPECT_EQ(Child<toolkit::DBGrid>(window, "theDbgrd")
                    ->indexWidget(Child<toolkit::DBGrid>(window, "theDbgrd")->currentIndex()),
                nullptr);
    } else {
      EXPECT_EQ(dialogs_.shown, std::vector<std::string>{"error: not written"})
          << control.name << " " << control.column;
      EXPECT_EQ(Held(editor).toStdString(), "kept") << control.name << " " << control.column;
    }
    EXPECT_EQ(MainDataMod->SQLQryItems.GetState(), dataset::State::Browse);
    EXPECT_EQ(MainDataMod->SQLQryItems.FieldByName(control.column).AsString(), "kept");
    EXPECT_EQ(Stored(control.column, 10), Hex("kept"));
    dialogs_.shown.clear();
  }
}

}  // namespace
