// Test entry point: one Qt application on the offscreen platform, so window
// tests drive real widgets.
#include <gtest/gtest.h>

#include "toolkit/application.h"

namespace {

QtMessageHandler standardHandler = nullptr;

// The offscreen platform warns about every window feature it lacks.
void QuietOffscreenWarnings(QtMsgType type, const QMessageLogContext& context,
                            const QString& text) {
  if (text.startsWith(QStringLiteral("This plugin does not support"))) return;
  standardHandler(type, context, text);
}

}  // namespace

int main(int argc, char** argv) {
  standardHandler = qInstallMessageHandler(QuietOffscreenWarnings);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The C locale, whatever the developer's: the tests read the program's own
  // texts, and those of another language only where they set it themselves.
  qputenv("LC_ALL", "C.UTF-8");
  toolkit::GuardedApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("lorvanta"));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
