#include "windows/items_filter_bar.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>

#include "dataset/query.h"
#include "toolkit/db_grid.h"
#include "toolkit/guard.h"
#include "toolkit/named.h"
#include "toolkit/qt_text.h"

namespace {

QString RowsShownText(int shown, int rows) {
  return ItemsFilterBar::tr("%1 of %n rows", nullptr, rows).arg(shown);
}

}  // namespace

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
  // Of a size that fits every count: a count of another width would lay out
  // the whole page again, and repaint it, at each typed key.
  lblRowsShown->setFixedSize(
      lblRowsShown->fontMetrics().horizontalAdvance(RowsShownText(9'999'999, 9'999'999)) + 8,
      lblRowsShown->sizeHint().height());

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(edtFilter, 1);
  layout->addWidget(cmbxRowsShown);
  layout->addWidget(lblRowsShown);

  using toolkit::Guarded;
  // Short parts with room between them: a key the user presses meanwhile
  // waits a millisecond at most.
  idle_ = new QTimer(this);
  idle_->setInterval(4);
  connect(idle_, &QTimer::timeout, this, Guarded([this] {
            constexpr long long kPartNs = 1'000'000;
            if (PrepareSigns(kPartNs)) idle_->stop();
          }));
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
    toolkit::RunGuarded([this] { PrepareSigns(-1); });
  if (watched == edtFilter && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !edtFilter->text().isEmpty()) {
    edtFilter->clear();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

bool ItemsFilterBar::PrepareSigns(long long nanoseconds) {
  QElapsedTimer clock;
  clock.start();
  mapping::RowFilter::LoadNormaliser();
  dataset::Query* query = grid_.Source().Query();
  dataset::Field* sign = query && query->Active() ? query->FindField("itm_HebrSign") : nullptr;
  if (!sign || sign->Index() < 0) return true;
  const int rows = query->RecordCount();
  for (preparedRows_ = std::min(preparedRows_, rows); preparedRows_ < rows; ++preparedRows_) {
    if (nanoseconds >= 0 && preparedRows_ % 64 == 0 && clock.nsecsElapsed() > nanoseconds)
      return false;
    filter_.PrepareSign(query->RowValue(preparedRows_, sign->Index()));
  }
  return true;
}

// Signs of rows that came meanwhile are prepared too; a row whose sign
// changed finds its key made when the filter asks.
void ItemsFilterBar::PrepareWhenIdle() {
  dataset::Query* query = grid_.Source().Query();
  if (query && query->AllRead() && preparedRows_ != grid_.Source().rowCount() && !idle_->isActive())
    idle_->start();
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
  lblRowsShown->setText(RowsShownText(grid_.Model().rowCount(), grid_.Source().rowCount()));
  PrepareWhenIdle();
}
