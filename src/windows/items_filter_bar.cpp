#include "windows/items_filter_bar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "dataset/query.h"
#include "toolkit/db_grid.h"
#include "toolkit/guard.h"
#include "toolkit/named.h"
#include "toolkit/qt_text.h"

ItemsFilterBar::ItemsFilterBar(toolkit::DBGrid& grid, QWidget* parent)
    : QWidget(parent), grid_(grid) {
  edtFilter = toolkit::Named(new QLineEdit(this), "edtFilter");
  edtFilter->setPlaceholderText(tr("Find a sign or rendering (Ctrl+F)"));
  edtFilter->setClearButtonEnabled(true);
  edtFilter->installEventFilter(this);
  cmbxRowsShown = toolkit::Named(new QComboBox(this), "cmbxRowsShown");
  // In the order of mapping::RowsShown.
  cmbxRowsShown->addItems({tr("All rows"), tr("Still to do"), tr("Done")});
  cmbxRowsShown->setToolTip(
      tr("Still to do: rendering \"%\", empty or NULL; done: any other rendering"));
  lblRowsShown = toolkit::Named(new QLabel(this), "lblRowsShown");

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(edtFilter, 1);
  layout->addWidget(cmbxRowsShown);
  layout->addWidget(lblRowsShown);

  using toolkit::Guarded;
  connect(edtFilter, &QLineEdit::textChanged, this, Guarded([this] { Apply(); }));
  connect(cmbxRowsShown, &QComboBox::currentIndexChanged, this, Guarded([this] { Apply(); }));
  grid_.OnShownRowsChanged = [this] { ShowCount(); };
  ShowCount();
}

void ItemsFilterBar::FocusBox() {
  edtFilter->setFocus(Qt::ShortcutFocusReason);
  edtFilter->selectAll();
}

bool ItemsFilterBar::eventFilter(QObject* watched, QEvent* event) {
  // The normaliser loads its data and the signs get their canonical keys
  // while the user reaches for the keys rather than after the first one.
  if (watched == edtFilter && event->type() == QEvent::FocusIn)
    toolkit::RunGuarded([this] { PrepareForTyping(); });
  if (watched == edtFilter && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !edtFilter->text().isEmpty()) {
    edtFilter->clear();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void ItemsFilterBar::PrepareForTyping() {
  mapping::RowFilter::LoadNormaliser();
  dataset::Query* query = grid_.Source().Query();
  dataset::Field* sign = query && query->Active() ? query->FindField("itm_HebrSign") : nullptr;
  if (!sign || sign->Index() < 0) return;
  for (int row = 0; row < query->RecordCount(); ++row)
    filter_.PrepareSign(query->RowValue(row, sign->Index()));
}

void ItemsFilterBar::Apply() {
  filter_.Set(toolkit::FromQt(edtFilter->text()),
              static_cast<mapping::RowsShown>(cmbxRowsShown->currentIndex()));
  if (filter_.Open())
    grid_.SetRowFilter({});
  else
    grid_.SetRowFilter([this](int queryRow) { return Accepts(queryRow); });
  ShowCount();
}

bool ItemsFilterBar::Accepts(int queryRow) const {
  dataset::Query* query = grid_.Source().Query();
  if (!query) return true;
  // The declared fields stay the same objects while the query lives.
  if (query != fieldsOf_) {
    sign_ = query->FindField("itm_HebrSign");
    rendering_ = query->FindField("itm_PhoneticSign");
    fieldsOf_ = query;
  }
  if (!sign_ || !rendering_ || sign_->Index() < 0 || rendering_->Index() < 0) return true;
  return filter_.Accepts(query->RowValue(queryRow, sign_->Index()),
                         query->RowValue(queryRow, rendering_->Index()));
}

void ItemsFilterBar::ShowCount() {
  lblRowsShown->setText(
      tr("%1 of %n rows", nullptr, grid_.Source().rowCount()).arg(grid_.Model().rowCount()));
}
