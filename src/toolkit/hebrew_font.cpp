#include "toolkit/hebrew_font.h"

#include <QApplication>
#include <QFontDatabase>

namespace toolkit {
namespace {

QFont HebrewFont() {
  QFont font = QApplication::font();
  if (QFontDatabase::families().contains(QStringLiteral("Ezra SIL")))
    font.setFamily(QStringLiteral("Ezra SIL"));
  return font;
}

}  // namespace

QFont HebrewFontInPixels(int pixelHeight) {
  QFont font = HebrewFont();
  font.setPixelSize(pixelHeight);
  return font;
}

QFont HebrewFontInPoints(int points) {
  QFont font = HebrewFont();
  font.setPointSize(points);
  return font;
}

}  // namespace toolkit
