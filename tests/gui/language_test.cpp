// The window's texts in the language the locale asks for, or the one chosen
// under Settings -> Language, as the program's entry point installs it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <functional>
#include <optional>
#include <set>

#include "app/globals.h"
#include "app/window_language.h"
#include "common/hv_inifile.h"
#include "gui/app_fixture.h"
#include "gui/child.h"
#include "gui/real_message_boxes.h"
#include "mapping/items_writer.h"
#include "platform/environment.h"
#include "platform/program_text.h"
#include "texts/installed_translation.h"
#include "windows/frm_items.h"
#include "windows/frm_shownotes.h"

namespace {

// The menu bar as the user reads it: each menu's title, then its entries,
// a submenu's entries indented below it.
std::vector<std::string> MenuTexts(const QMenuBar& bar) {
  // The recursive lambda is held in a std::function so it can call itself; each submenu level adds
  // two spaces, separators are dropped and ampersands kept, so Alt letters are compared too:
  // "&Fill from scheme" sits at two spaces, its entries at four.
  std::vector<std::string> texts;
  std::function<void(const QMenu&, const std::string&)> read = [&](const QMenu& menu,
                                                                   const std::string& indent) {
    for (const QAction* entry : menu.actions()) {
      if (entry->isSeparator()) continue;
      texts.push_back(indent + entry->text().toStdString());
      if (entry->menu()) read(*entry->menu(), indent + "  ");
    }
  };
  for (const QAction* title : bar.actions()) {
    texts.push_back(title->text().toStdString());
    read(*title->menu(), "  ");
  }
  return texts;
}

struct Language {
  const char* name;
  // LANG for the run; the fixture clears LC_ALL and LC_MESSAGES, so this alone picks the locale.
  std::optional<std::string> lang;
  std::optional<std::string> chosen;  // Settings -> Language, when made
  std::string title;
  std::vector<std::string> menus;
  std::string viewerOpen;  // the message of a close while the viewer shows
};

// The two lists differ only in the third entry of the first menu, "&Lookup lists" against
// "&LookUps"; the Language entries are the same in both.
const std::vector<std::string> kEnglishMenus = {"&Settings",
                                                "  &Settings",
                                                "  &Database",
                                                "  &Lookup lists",
                                                "  &Coverage report...",
                                                "  &Export table...",
                                                "  &Import table...",
                                                "  &Fill from scheme",
                                                "    SBL &academic (sbl-academic)...",
                                                "    SBL &general-purpose (sbl-simple)...",
                                                "    Scheme &file...",
                                                "  Context &rules...",
                                                "  Lan&guage",
                                                "    As the &system",
                                                "    &Program texts",
                                                "    &English",
                                                "  &Quit",
                                                "&Edit",
                                                "  &Undo",
                                                "  &Redo",
                                                "&Help",
                                                "  &About..."};
const std::vector<std::string> kProgramMenus = {"&Settings",
                                                "  &Settings",
                                                "  &Database",
                                                "  &LookUps",
                                                "  &Coverage report...",
                                                "  &Export table...",
                                                "  &Import table...",
                                                "  &Fill from scheme",
                                                "    SBL &academic (sbl-academic)...",
                                                "    SBL &general-purpose (sbl-simple)...",
                                                "    Scheme &file...",
                                                "  Context &rules...",
                                                "  Lan&guage",
                                                "    As the &system",
                                                "    &Program texts",
                                                "    &English",
                                                "  &Quit",
                                                "&Edit",
                                                "  &Undo",
                                                "  &Redo",
                                                "&Help",
                                                "  &About..."};

// In the first two rows the locale alone decides; in the last two the stored choice overrides it,
// each time toward the other language. The C locale gives the program's own texts.
const Language kLanguages[] = {
    {"EnglishLocale", "en_US.UTF-8", std::nullopt, "Lorvanta 1.1.0", kEnglishMenus,
     "Close the window of enlarged signs first"},
    {"CLocale", "C.UTF-8", std::nullopt, "Lorvanta Mainform Vrs: 1.1.0 - Win64", kProgramMenus,
     "Close the viewform first"},
    {"ProgramTextsChosenUnderEnglish", "en_US.UTF-8", "Program texts",
     "Lorvanta Mainform Vrs: 1.1.0 - Win64", kProgramMenus, "Close the viewform first"},
    {"EnglishChosenUnderC", "C.UTF-8", "English", "Lorvanta 1.1.0", kEnglishMenus,
     "Close the window of enlarged signs first"},
};

// Lets gtest print a parameter by its name in failure messages instead of dumping its bytes.
void PrintTo(const Language& language, std::ostream* out) {
  *out << language.name;
}

// The three ScopedEnv members are set up before each test body in declaration order; LC_ALL and
// LC_MESSAGES outrank LANG in choosing the message locale, and main sets LC_ALL, so both are
// cleared for LANG to count.
class WindowLanguageTest : public AppTest, public ::testing::WithParamInterface<Language> {
 protected:
  ScopedEnv all_{"LC_ALL", std::nullopt};
  ScopedEnv messages_{"LC_MESSAGES", std::nullopt};
  ScopedEnv lang_{"LANG", GetParam().lang};
};

TEST_P(WindowLanguageTest, TitleMenusAndMessagesAreInTheLanguageOfTheRun) {
  // The choice is written before WindowLanguage() reads it and before the window is built.
  if (GetParam().chosen)
    qIniPropStorage->WriteIniString(kIni_InterfaceLanguage, *GetParam().chosen);
  // The translation is installed as the entry point does and stays for the whole test; the window
  // is built after it, so its texts are translated when made. An empty Problem() means the file
  // was read.
  const InstalledTranslation translation(WindowLanguage(), platform::ExecutableDir());
  ASSERT_EQ(translation.Problem(), "");
  TfrmItems window;
  window.show();
  EXPECT_EQ(window.windowTitle().toStdString(), GetParam().title);
  EXPECT_EQ(MenuTexts(*window.menuBar()), GetParam().menus);

  // With RealMessageBoxes the close message is read from an actual box, so its translated text is
  // checked as it would be shown.
  RealMessageBoxes boxes;
  Child<QCheckBox>(window, "chckBxShowNotes")->setChecked(true);
  window.activateWindow();
  Settle();
  // Ctrl+Q goes to the window itself; with the viewer open the close is refused with one message.
  QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
  Settle();
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{GetParam().viewerOpen});
  // The viewer is closed before the window goes out of scope.
  Child<QCheckBox>(window, "chckBxShowNotes")->setChecked(false);
}

// Within each menu the Alt letters stay distinct in every language.
TEST_P(WindowLanguageTest, EachMenuKeepsItsAltLettersApart) {
  const InstalledTranslation translation(WindowLanguage(), platform::ExecutableDir());
  TfrmItems window;
  // nullptr stands for the menu bar itself; indexing walks the vector as it grows, so submenus
  // found while scanning are scanned in turn.
  std::vector<const QMenu*> menus = {nullptr};
  for (const QAction* title : window.menuBar()->actions()) menus.push_back(title->menu());
  for (size_t i = 1; i < menus.size(); ++i)
    for (const QAction* entry : menus[i]->actions())
      if (entry->menu()) menus.push_back(entry->menu());
  for (const QMenu* menu : menus) {
    const QList<QAction*> entries = menu ? menu->actions() : window.menuBar()->actions();
    std::set<QChar> letters;
    for (const QAction* entry : entries) {
      if (entry->isSeparator()) continue;
      const QString text = entry->text();
      // The Alt letter is the character after the first ampersand, lowercased so "S" and "s" count
      // as one; an entry with no ampersand fails here.
      const qsizetype amp = text.indexOf('&');
      ASSERT_GE(amp, 0) << text.toStdString();
      EXPECT_TRUE(letters.insert(text[amp + 1].toLower()).second) << text.toStdString();
    }
  }
}

// The test names end with the row's name, such as CLocale, instead of an index.
INSTANTIATE_TEST_SUITE_P(Languages, WindowLanguageTest, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<Language>& info) {
                           return std::string(info.param.name);
                         });

using LanguageMenu = AppTest;

// The choice is stored at once and told to take effect at the next start;
// the window built now keeps its texts.
TEST_F(LanguageMenu, AChoiceIsKeptForTheNextStart) {
  // With LC_ALL at C.UTF-8 and no choice stored, the program texts are in use and the System entry
  // is checked.
  ScopedEnv all("LC_ALL", "C.UTF-8");
  {
    // The block destroys this window before Restart, so the next start builds its own.
    TfrmItems window;
    QAction* english = window.findChild<QAction*>("mnItmLanguageEnglish");
    QAction* system = window.findChild<QAction*>("mnItmLanguageSystem");
    ASSERT_TRUE(english && system);
    EXPECT_TRUE(system->isChecked()) << "no choice made: the locale decides";
    EXPECT_EQ(WindowLanguage(), TextLanguage::ProgramTexts);
    // Choosing English stores "English" at once and says so once, but the window already built
    // keeps its program-text title.
    english->trigger();
    EXPECT_EQ(dialogs_.Messages(),
              std::vector<std::string>{
                  "The language chosen is used from the next start of the program."});
    EXPECT_EQ(qIniPropStorage->ReadIniString(kIni_InterfaceLanguage, ""), "English");
    EXPECT_EQ(WindowLanguage(), TextLanguage::English);
    EXPECT_EQ(window.windowTitle(), "Lorvanta Mainform Vrs: 1.1.0 - Win64");
  }
  Restart();
  // After Restart the stored choice checks English; choosing System switches WindowLanguage back
  // to the program texts.
  TfrmItems next;
  EXPECT_TRUE(next.findChild<QAction*>("mnItmLanguageEnglish")->isChecked());
  next.findChild<QAction*>("mnItmLanguageSystem")->trigger();
  EXPECT_EQ(WindowLanguage(), TextLanguage::ProgramTexts);
}

// Without its file the English cannot be shown: the program says where it
// looked, and its own texts stay.
TEST(InstalledTranslation, AMissingFileIsToldAndTheProgramTextsStay) {
  const TempDir folder;
  // The empty temporary folder holds no Translations file, so Problem() names the path tried and
  // TranslatedText returns the source text unchanged.
  const InstalledTranslation translation(TextLanguage::English, folder.Path());
  EXPECT_EQ(translation.Problem(), "the English texts could not be read from " +
                                       folder / "Translations/lorvanta_en.qm" +
                                       ": the program's own texts are shown");
  EXPECT_EQ(TranslatedText("mapping", mapping::cns_MsgToegevoegd), mapping::cns_MsgToegevoegd);
  // Installed from the executable's folder, the English file is found and translates through both
  // TranslatedText and QCoreApplication::translate; the check above ran before it existed.
  const InstalledTranslation found(TextLanguage::English, platform::ExecutableDir());
  EXPECT_EQ(TranslatedText("mapping", mapping::cns_MsgToegevoegd), " : added");
  EXPECT_EQ(QCoreApplication::translate("TfrmItems", "&LookUps"), "&Lookup lists");
  // Asking for the program texts loads no file, so there is nothing to report.
  const InstalledTranslation none(TextLanguage::ProgramTexts, platform::ExecutableDir());
  EXPECT_EQ(none.Problem(), "");
}

}  // namespace
