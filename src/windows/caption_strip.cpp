#include "windows/caption_strip.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

#include "toolkit/db_controls.h"
#include "toolkit/named.h"

CaptionStrip BuildCaptionStrip(QWidget* parent, const QString& rowsCaption,
                               dataset::DataSource* source, const std::string& fieldName) {
  CaptionStrip strip;
  strip.theToolBar = toolkit::Named(new QFrame(parent), "theToolBar");
  strip.theToolBar->setFixedSize(384, 26);
  strip.theToolBar->setStyleSheet(QStringLiteral(
      "QFrame#theToolBar { background: navy; } QLabel { color: white; font-weight: bold; }"));
  strip.Panel1 = toolkit::Named(new QLabel(rowsCaption, strip.theToolBar), "Panel1");
  strip.dbTxtPnlSelectedRec =
      toolkit::Named(new toolkit::DBText(strip.theToolBar), "dbTxtPnlSelectedRec");
  strip.dbTxtPnlSelectedRec->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
  strip.dbTxtPnlSelectedRec->Bind(source, fieldName);
  auto* layout = new QHBoxLayout(strip.theToolBar);
  layout->setContentsMargins(6, 0, 6, 0);
  layout->addWidget(strip.Panel1);
  layout->addWidget(strip.dbTxtPnlSelectedRec, 1);
  return strip;
}
