#pragma once
// The font for pointed Hebrew: Ezra SIL renders vowel points and accents in
// their places; without it Qt falls back on the system's Hebrew font.
#include <QFont>

namespace toolkit {
QFont HebrewFontInPixels(int pixelHeight);
QFont HebrewFontInPoints(int points);
}  // namespace toolkit
