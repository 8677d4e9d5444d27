#pragma once
// The navy strip at the top left of a data window: what the window's rows
// are ("Items:") and the current row's caption field, white and bold.
#include <string>

class QFrame;
class QLabel;
class QString;
class QWidget;
namespace dataset {
class DataSource;
}
namespace toolkit {
class DBText;
}

struct CaptionStrip {
  QFrame* theToolBar;
  QLabel* Panel1;
  toolkit::DBText* dbTxtPnlSelectedRec;
};

CaptionStrip BuildCaptionStrip(QWidget* parent, const QString& rowsCaption,
                               dataset::DataSource* source, const std::string& fieldName);
