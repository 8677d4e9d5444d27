// Test entry point: one Qt application on the offscreen platform, so window
// tests drive real widgets.
#include <gtest/gtest.h>

#include "toolkit/application.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  toolkit::GuardedApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("lorvanta"));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
