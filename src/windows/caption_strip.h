#pragma once
// The navy strip at the top left of a data window: "Items:" and the current
// row's caption field, white and bold.
#include <string>

class QFrame;
class QLabel;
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

CaptionStrip BuildCaptionStrip(QWidget* parent, dataset::DataSource* source,
                               const std::string& fieldName);
