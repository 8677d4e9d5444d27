#include "toolkit/db_grid.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cstdlib>

#include "common/dialogs.h"
#include "common/edited_text.h"
#include "dataset/query.h"
#include "toolkit/guard.h"
#include "toolkit/qt_text.h"

namespace toolkit {
namespace {

// Edits a cell so that only what the user changed is written: characters an
// editor shows otherwise than they are stored keep their stored bytes.
class CellDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    QStyledItemDelegate::setEditorData(editor, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
      edited_ = EditedText(static_cast<const DatasetModel*>(index.model())->StoredText(index),
                           LineBreaks::AsText);
      edited_.SetBaseline(Utf16FromQt(line->text()));
    }
  }

  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line) return QStyledItemDelegate::setModelData(editor, model, index);
    const std::u16string typed = Utf16FromQt(line->text());
    if (!edited_.Changed(typed)) return;
    static_cast<DatasetModel*>(model)->WriteCell(index, edited_.Stored(typed));
  }

 private:
  mutable EditedText edited_;  // the cell being edited; one editor is open at a time
};

// The window's own font, set explicitly so that the grid's font does not reach it.
QFont WindowFont(const QWidget* widget) {
  QFont font = QApplication::font(widget);
  font.setFamily(font.family());
  font.setPointSizeF(font.pointSizeF());
  return font;
}

}  // namespace

DBGrid::DBGrid(QWidget* parent)
    : QTableView(parent), model_(this), link_(this, [this] { Refresh(); }) {
  link_.OnEvent = [this](dataset::DataEvent event, int row) { Follow(event, row); };
  setModel(&model_);
  setItemDelegate(new CellDelegate(this));
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setTabKeyNavigation(true);
  setShowGrid(true);
  setWordWrap(false);
  horizontalHeader()->setSectionsMovable(true);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  horizontalHeader()->setFont(WindowFont(horizontalHeader()));
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setFixedWidth(kIndicatorWidth);
  verticalHeader()->setFont(WindowFont(verticalHeader()));
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
}

void DBGrid::SetColumns(std::vector<GridColumn> columns) {
  model_.SetColumns(std::move(columns));
  for (size_t i = 0; i < model_.Columns().size(); ++i)
    setColumnWidth(int(i), model_.Columns()[i].width);
}

void DBGrid::SetFontHeight(int pixels) {
  QFont shown = QApplication::font(this);
  const long long magnitude = std::llabs(pixels);
  if (magnitude != 0)
    shown.setPixelSize(int(std::clamp<long long>(magnitude, 1, kLargestFontPixels)));
  setFont(shown);
  verticalHeader()->setDefaultSectionSize(QFontMetrics(shown).height() + 6);
}

void DBGrid::Follow(dataset::DataEvent event, int row) {
  dataset::Query* query = link_.ActiveQuery();
  following_ = true;
  if (query != model_.Query())
    model_.SetQuery(query);
  else
    model_.Follow(event, row);
  following_ = false;
}

void DBGrid::Refresh() {
  if (link_.ActiveQuery() != model_.Query()) Follow(dataset::DataEvent::ActiveChanged, -1);
  model_.RepaintAll();
  FollowCurrentRow();
}

void DBGrid::FollowCurrentRow() {
  dataset::Query* query = model_.Query();
  if (!query || query->RecNo() < 0 || query->RecNo() == currentIndex().row()) return;
  following_ = true;
  setCurrentIndex(model_.index(query->RecNo(), std::max(currentIndex().column(), 0)));
  following_ = false;
}

void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (following_ || !current.isValid()) return;
  RunGuarded([&] {
    if (dataset::Query* query = model_.Query(); query && query->RecNo() != current.row())
      query->MoveTo(current.row());
  });
  link_.RefreshNow();
}

// An edit ended with Enter (or by moving to another row) posts the row.
void DBGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  QTableView::closeEditor(editor, hint);
  dataset::Query* query = model_.Query();
  if (hint == QAbstractItemDelegate::SubmitModelCache && query && query->Editing())
    RunGuarded([&] { query->Post(); });
}

void DBGrid::keyPressEvent(QKeyEvent* event) {
  dataset::Query* query = model_.Query();
  if (query && event->key() == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier)) {
    RunGuarded([&] {
      if (Dialogs().AskYesNo("Confirm", "Delete record?")) query->Delete();
    });
    return;
  }
  if (query && event->key() == Qt::Key_Insert && state() != QAbstractItemView::EditingState) {
    RunGuarded([&] { query->Insert(); });
    link_.RefreshNow();
    return;
  }
  QTableView::keyPressEvent(event);
}

void DBGrid::DropUntouchedNewRow() {
  dataset::Query* query = model_.Query();
  if (query && query->GetState() == dataset::State::Insert && !query->Modified())
    RunGuarded([&] { query->Cancel(); });
}

void DBGrid::focusOutEvent(QFocusEvent* event) {
  QTableView::focusOutEvent(event);
  if (state() != QAbstractItemView::EditingState) DropUntouchedNewRow();
}

void DBGrid::hideEvent(QHideEvent* event) {
  QTableView::hideEvent(event);
  DropUntouchedNewRow();
}

}  // namespace toolkit
