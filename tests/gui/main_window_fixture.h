#pragma once
// The main window as the tests of its runs meet it: made and shown on the
// first call of Window(), after the test has put its rows in the file; and
// what a user meets who clicks around while a run goes on.
#include <QAction>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "components/ZL_IniRadioGroup.h"
#include "gui/app_fixture.h"
#include "gui/child.h"
#include "windows/frm_items.h"

class MainWindowTest : public AppTest {
 protected:
  ~MainWindowTest() override { window_.reset(); }
  TfrmItems& Window() {
    if (!window_) {
      window_ = std::make_unique<TfrmItems>();
      window_->show();
      Settle();
    }
    return *window_;
  }

  std::unique_ptr<TfrmItems> window_;
};

// What a run let happen meanwhile: how many turns of the event loop it let
// through, and which controls that start a run or change the mode were
// enabled at one of them ("convert button", "mode", "import").
struct DuringRun {
  int pokes = 0;
  std::vector<std::string> enabled;
};

// Runs `start`, which begins a run of `window`; at each turn of the event
// loop inside that run, notes which such controls are enabled, then `poke`s
// (clicks that would start another run or change the mode).
inline DuringRun PokeDuringRun(TfrmItems& window, const std::function<void()>& start,
                               const std::function<void()>& poke) {
  DuringRun seen;
  bool running = false;
  QTimer turns;
  QObject::connect(&turns, &QTimer::timeout, [&] {
    if (!running) return;
    ++seen.pokes;
    if (Child<QPushButton>(window, "btnOmzetten")->isEnabled())
      seen.enabled.push_back("convert button");
    if (Child<TZLIniRadioGroup>(window, "zlIniRgrpModus")->isEnabled())
      seen.enabled.push_back("mode");
    if (Child<QAction>(window, "mnItmImportTable")->isEnabled()) seen.enabled.push_back("import");
    poke();
  });
  turns.start(0);
  running = true;
  start();
  running = false;
  return seen;
}
