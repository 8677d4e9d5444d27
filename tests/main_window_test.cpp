#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "support/app_fixture.h"
#include "windows/frm_items.h"

namespace {

using MainWindow = AppTest;

TEST_F(MainWindow, OpensWithItsCaptionAndTheEventLoopEndsWhenItCloses) {
  TfrmItems window;
  EXPECT_EQ(window.objectName(), "frmItems");
  EXPECT_EQ(window.windowTitle(), "Lorvanta Mainform Vrs: 1.1.0 - Win64");
  EXPECT_EQ(window.statbrMain->toolTip(), "Application messages");
  window.show();
  bool wasVisible = false;
  QTimer::singleShot(0, [&] {
    wasVisible = window.isVisible();
    window.close();
  });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_TRUE(wasVisible);
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
