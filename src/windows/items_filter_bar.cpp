#include "windows/items_filter_bar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "dataset/query.h"
#include "toolkit/db_grid.h"
#include "toolkit/guard.h"
#include "toolkit/qt_text.h"

ItemsFilterBar::ItemsFilterBar(toolkit::DBGrid& grid, QWidget* parent)
    : QWidget(parent), grid_(grid) {
  edtFilter = new QLineEdit(this);
  edtFilter->setObjectName(QStringLiteral("edtFilter"));
  edtFilter->setPlaceholderText(QStringLiteral("Find a sign or rendering (Ctrl+F)"));
  edtFilter->setClearButtonEnabled(true);
  edtFilter->installEventFilter(this);
  cmbxRowsShown = new QComboBox(this);
  cmbxRowsShown->setObjectName(QStringLiteral("cmbxRowsShown"));
  // In the order of mapping::RowsShown.
  cmbxRowsShown->addItems(
      {QStringLiteral("All rows"), QStringLiteral("Still to do"), QStringLiteral("Done")});
  cmbxRowsShown->setToolTip(
      QStringLiteral("Still to do: rendering \"%\", empty or NULL; done: any other rendering"));
  lblRowsShown = new QLabel(this);
  lblRowsShown->setObjectName(QStringLiteral("lblRowsShown"));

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
  if (watched == edtFilter && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !edtFilter->text().isEmpty()) {
    edtFilter->clear();
    return true;
  }
  return QWidget::eventFilter(watched, event);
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
  const dataset::Field* sign = query->FindField("itm_HebrSign");
  const dataset::Field* rendering = query->FindField("itm_PhoneticSign");
  if (!sign || !rendering) return true;
  return filter_.Accepts(dataset::ValueText(query->RowValue(queryRow, sign->Index())),
                         mapping::RenderingAt(*query, queryRow, *rendering));
}

void ItemsFilterBar::ShowCount() {
  lblRowsShown->setText(
      QStringLiteral("%1 of %2 rows").arg(grid_.Model().rowCount()).arg(grid_.Source().rowCount()));
}
