# How lupdate reads the sources, for the target that updates the translation
# files and for the build's check of them alike: the program's own marker
# and translate function (src/platform/program_text.h) as Qt's, no source
# locations (so the files change only where a text does), C++ only.
set(LORVANTA_LUPDATE_OPTIONS
  -silent -locations none -extensions cpp,h
  -tr-function-alias translate+=Translated,QT_TRANSLATE_NOOP+=LV_TEXT)
