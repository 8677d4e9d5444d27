#include "toolkit/db_grid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "common/dialogs.h"
#include "common/scope_exit.h"
#include "dataset/query.h"
#include "platform/program_text.h"
#include "toolkit/edited_field.h"
#include "toolkit/guard.h"
#include "toolkit/hebrew_font.h"
#include "toolkit/qt_text.h"

namespace toolkit {

// Edits a cell through the same edited-field helper as the bound edit: only
// what the user changed is written, when the editor closes or when the row
// is about to be posted or left. The first keystroke puts the row into
// editing, so that it is posted or cancelled as any edited row is.
class CellDelegate final : public QStyledItemDelegate {
 public:
  CellDelegate(DatasetModel& model, const GridRows& rows, QObject* parent)
      : QStyledItemDelegate(parent), model_(model), rows_(rows) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line) return editor;
    DatasetModel* model = &model_;
    // The query's cell: it stays the edited one when the shown rows change.
    const QPersistentModelIndex cell(rows_.mapToSource(index));
    editor_ = line;
    cell_ = std::make_unique<EditedField>(
        LineBreaks::AsText,
        EditedField::Binding{
            [line](const QString& text) { line->setText(text); }, [line] { return line->text(); },
            [model, cell] { return model->StoredText(cell); },
            [model, cell](const std::string& text) { model->WriteCell(cell, text); }});
    connect(line, &QLineEdit::textEdited, line, [this, model, cell, line] {
      try {
        model->EditRow(cell);
      } catch (const std::exception& error) {
        cell_->Show();  // the row cannot be edited: the cell as it is stored
        // Told once the keystroke is over: a dialog shown inside it may close
        // the editor the keystroke is still running in.
        ReportAfterThisEvent(line->parentWidget(), error.what());
      }
    });
    return editor;
  }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    if (!Ours(editor)) return QStyledItemDelegate::setEditorData(editor, index);
    cell_->Refresh();
  }

  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override {
    if (!Ours(editor)) return QStyledItemDelegate::setModelData(editor, model, index);
    RunGuarded([this] { cell_->Typed(); });
  }

  // Whether the user changed the text of `editor`, the open cell editor.
  bool Changed(const QWidget* editor) const { return Ours(editor) && cell_->Changed(); }

 private:
  bool Ours(const QWidget* editor) const { return editor && editor == editor_ && cell_; }

  DatasetModel& model_;
  const GridRows& rows_;
  // The cell being edited; one editor is open at a time.
  mutable QPointer<QLineEdit> editor_;
  mutable std::unique_ptr<EditedField> cell_;
};

namespace {

// The window's own font, set explicitly so that the grid's font does not reach it.
QFont WindowFont(const QWidget* widget) {
  QFont font = QApplication::font(widget);
  font.setFamily(font.family());
  font.setPointSizeF(font.pointSizeF());
  return font;
}

}  // namespace

DBGrid::DBGrid(QWidget* parent)
    : QTableView(parent),
      model_(this),
      rows_(model_, this),
      delegate_(new CellDelegate(model_, rows_, this)),
      link_(this, [this] { Refresh(); }) {
  link_.OnEvent = [this](dataset::DataEvent event, int row) { Follow(event, row); };
  setModel(&rows_);
  setItemDelegate(delegate_);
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
  QHeaderView* titles = horizontalHeader();
  titles->setSectionsClickable(true);
  titles->setSortIndicatorShown(true);
  titles->setSortIndicatorClearable(true);
  titles->setSortIndicator(-1, Qt::AscendingOrder);
  connect(titles, &QHeaderView::sortIndicatorChanged, this,
          Guarded([this](int column, Qt::SortOrder order) { SortByColumn(column, order); }));
  if (auto* corner = findChild<QAbstractButton*>()) {
    corner->setToolTip(tr("Order the rows by _id"));
    connect(corner, &QAbstractButton::clicked, this, Guarded([this] {
              const bool ascending =
                  rows_.SortField() == "_id" && rows_.SortOrder() == Qt::AscendingOrder;
              SortByField("_id", ascending ? Qt::DescendingOrder : Qt::AscendingOrder);
              if (OnOrderChosen) OnOrderChosen();
            }));
  }
  const auto shownRowsChanged = Guarded([this] {
    if (OnShownRowsChanged) OnShownRowsChanged();
  });
  connect(&rows_, &QAbstractItemModel::rowsInserted, this, shownRowsChanged);
  connect(&rows_, &QAbstractItemModel::rowsRemoved, this, shownRowsChanged);
  connect(&rows_, &QAbstractItemModel::modelReset, this, shownRowsChanged);
  connect(&rows_, &QAbstractItemModel::layoutChanged, this, shownRowsChanged);
  // The proxy tells of removed rows before the query's model counts them gone.
  connect(&model_, &QAbstractItemModel::rowsRemoved, this, shownRowsChanged);
  connect(&model_, &QAbstractItemModel::rowsInserted, this, shownRowsChanged);
}

void DeleteAfterAsking(dataset::Query& query) {
  if (Dialogs().AskYesNo(FromQt(DBGrid::tr("Confirm")), FromQt(DBGrid::tr("Delete record?"))))
    query.Delete();
}

void DBGrid::SetColumns(std::vector<GridColumn> columns) {
  model_.SetColumns(std::move(columns));
  for (size_t i = 0; i < model_.Columns().size(); ++i)
    setColumnWidth(int(i), model_.Columns()[i].width);
  FitColumns();
}

void DBGrid::SetFontHeight(int pixels) {
  QFont shown = QApplication::font(this);
  QFont hebrew = HebrewFontInPixels(QFontInfo(shown).pixelSize());
  const long long magnitude = std::llabs(pixels);
  if (magnitude != 0) {
    const int drawn = int(std::clamp<long long>(magnitude, 1, kLargestFontPixels));
    shown.setPixelSize(drawn);
    hebrew.setPixelSize(drawn);
  }
  setFont(shown);
  model_.SetHebrewFont(hebrew);
  const int height = std::max(QFontMetrics(shown).height(), QFontMetrics(hebrew).height());
  verticalHeader()->setDefaultSectionSize(height + 6);
}

void DBGrid::SetRowFilter(GridRows::RowFilter filter) {
  ChangeShownRows([&] { rows_.SetFilter(std::move(filter)); });
}

void DBGrid::SortByField(const std::string& fieldName, Qt::SortOrder order) {
  ChangeShownRows([&] { rows_.SortByField(fieldName, order); });
  ShowOrderInHeader();
}

void DBGrid::SortByColumn(int column, Qt::SortOrder order) {
  const bool shown = column >= 0 && size_t(column) < model_.Columns().size();
  SortByField(shown ? model_.Columns()[size_t(column)].fieldName : std::string(), order);
  if (OnOrderChosen) OnOrderChosen();
}

// The title of the column that orders the rows carries the arrow; no title
// does for the query's own order or for a field no column shows.
void DBGrid::ShowOrderInHeader() {
  int column = -1;
  for (size_t i = 0; i < model_.Columns().size(); ++i)
    if (!rows_.SortField().empty() && model_.Columns()[i].fieldName == rows_.SortField())
      column = int(i);
  QHeaderView* titles = horizontalHeader();
  if (titles->sortIndicatorSection() == column && titles->sortIndicatorOrder() == rows_.SortOrder())
    return;
  const QSignalBlocker quiet(titles);
  titles->setSortIndicator(column, rows_.SortOrder());
}

void DBGrid::ChangeShownRows(const std::function<void()>& change) {
  {
    following_ = true;
    const ScopeExit followAgain([this] { following_ = false; });
    change();
  }
  KeepCurrentRowShown();
  FollowCurrentRow();
  // Laid out now, not on the next turn: the grid is painted once, with its new rows.
  executeDelayedItemsLayout();
  if (currentIndex().isValid()) scrollTo(currentIndex());
}

void DBGrid::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  FitColumns();
}

// What the other columns leave of the grid's width goes to the columns that
// fill it: each its own width and an even share of the rest. When less is
// left than their own widths, the widest give way first, so a narrow column
// keeps its width while a wide one still can spare some.
void DBGrid::FitColumns() {
  std::vector<int> filling;  // by their own width, narrowest first
  int left = viewport()->width();
  for (size_t i = 0; i < model_.Columns().size(); ++i) {
    if (isColumnHidden(int(i))) continue;
    if (model_.Columns()[i].fillsWidth)
      filling.push_back(int(i));
    else
      left -= columnWidth(int(i));
  }
  const auto ownWidth = [this](int column) { return model_.Columns()[size_t(column)].width; };
  std::stable_sort(filling.begin(), filling.end(),
                   [&](int a, int b) { return ownWidth(a) < ownWidth(b); });
  int own = 0;
  for (const int column : filling) own += ownWidth(column);
  for (size_t k = 0; k < filling.size(); ++k) {
    const int column = filling[k];
    const int share = left / int(filling.size() - k);
    const int width = left >= own ? ownWidth(column) + (left - own) / int(filling.size() - k)
                                  : std::min(ownWidth(column), share);
    const int shown = std::max(width, horizontalHeader()->minimumSectionSize());
    own -= ownWidth(column);
    left -= shown;
    setColumnWidth(column, shown);
  }
}

void DBGrid::Follow(dataset::DataEvent event, int row) {
  dataset::Query* query = link_.ActiveQuery();
  following_ = true;
  if (query != model_.Query())
    model_.SetQuery(query);
  else
    model_.Follow(event, row);
  following_ = false;
  // Rows read after the order was set came at the end: now all take their places.
  if (event == dataset::DataEvent::RowsAppended && query && query->AllRead() &&
      !rows_.SortField().empty())
    SortByField(rows_.SortField(), rows_.SortOrder());
}

void DBGrid::Refresh() {
  if (link_.ActiveQuery() != model_.Query()) Follow(dataset::DataEvent::ActiveChanged, -1);
  QHeaderView& indicator = *verticalHeader();
  for (const int row : model_.RepaintChanged())
    if (const QModelIndex shown = rows_.ShownIndex(row, 0); shown.isValid())
      indicator.viewport()->update(0, indicator.sectionViewportPosition(shown.row()),
                                   indicator.width(), indicator.sectionSize(shown.row()));
  KeepCurrentRowShown();
  FollowCurrentRow();
}

// A row being edited or inserted always shows; a row merely current is
// moved off when hidden, on the next turn after whatever hid it.
void DBGrid::KeepCurrentRowShown() {
  dataset::Query* query = model_.Query();
  const bool rows = query && model_.rowCount() > 0;
  const bool noneShown = rows && rows_.rowCount() == 0;
  if (std::string why = noneShown ? TranslatedText("DBGrid", kMsgNoRowShown) : std::string();
      why != outOfReach_) {
    outOfReach_ = std::move(why);
    if (OnRowOutOfReach) RunGuarded([this] { OnRowOutOfReach(outOfReach_); });
  }
  if (!rows || noneShown || query->GetState() != dataset::State::Browse) return;
  if (query->RecNo() >= 0 && rows_.ShownIndex(query->RecNo(), 0).isValid()) return;
  const int row = std::clamp(shownRow_, 0, rows_.rowCount() - 1);
  RunGuarded([&] { query->MoveTo(rows_.QueryRowOf(rows_.index(row, 0))); });
}

void DBGrid::FollowCurrentRow() {
  dataset::Query* query = model_.Query();
  if (!query || query->RecNo() < 0) return;
  const int column = currentIndex().isValid() ? currentIndex().column() : column_;
  const QModelIndex shown = rows_.ShownIndex(query->RecNo(), std::max(column, 0));
  if (shown.isValid() ? shown.row() == currentIndex().row() : !currentIndex().isValid()) return;
  following_ = true;
  setCurrentIndex(shown);
  following_ = false;
}

void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (current.isValid()) {
    column_ = current.column();
    shownRow_ = current.row();
  }
  if (following_ || !current.isValid()) return;
  RunGuarded([&] {
    const int row = rows_.QueryRowOf(current);
    if (dataset::Query* query = model_.Query(); query && row >= 0 && query->RecNo() != row)
      query->MoveTo(row);
  });
  link_.RefreshNow();
}

QWidget* DBGrid::OpenEditor() const {
  return state() == QAbstractItemView::EditingState ? indexWidget(currentIndex()) : nullptr;
}

void DBGrid::WriteOpenEditor() {
  QWidget* editor = OpenEditor();
  if (!editor || writingEditor_) return;
  writingEditor_ = true;
  commitData(editor);
  writingEditor_ = false;
}

void WriteOpenCellEditors() {
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* grid = dynamic_cast<DBGrid*>(widget)) grid->WriteOpenEditor();
}

// An edit ended with Enter (or by moving to another row) posts the row.
// A post refused because another program changed the row keeps the row in
// editing with what the user typed; Enter posts it again, Escape cancels it.
// Escape in a cell the user typed into takes back that cell; in any other
// cell it cancels the row's pending changes.
void DBGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  const bool typedInto = delegate_->Changed(editor);
  QTableView::closeEditor(editor, hint);
  dataset::Query* query = model_.Query();
  if (!query || !query->Editing()) return;
  if (hint == QAbstractItemDelegate::SubmitModelCache) {
    RunGuarded([&] { query->Post(); });
  } else if (hint == QAbstractItemDelegate::RevertModelCache &&
             (!typedInto || (query->GetState() == dataset::State::Edit && !query->Modified()))) {
    RunGuarded([&] { query->Cancel(); });
  }
}

// Ctrl+V on a selected cell opens its editor with the key, as a typed
// character does, so the editor pastes over the cell's text.
bool DBGrid::PasteAsTyped(QKeyEvent* event) {
  return event->matches(QKeySequence::Paste) && state() != QAbstractItemView::EditingState &&
         currentIndex().isValid() && edit(currentIndex(), AnyKeyPressed, event);
}

void DBGrid::keyPressEvent(QKeyEvent* event) {
  dataset::Query* query = model_.Query();
  // A key moves over, finds or changes every row, not only those read so far.
  if (query) RunGuarded([&] { query->ReadRest(); });
  if (PasteAsTyped(event)) return;
  if (query && event->key() == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier)) {
    RunGuarded([&] { DeleteAfterAsking(*query); });
    return;
  }
  if (query && event->key() == Qt::Key_Escape && !OpenEditor() && query->Editing()) {
    RunGuarded([&] { query->Cancel(); });
    return;
  }
  // A changed row whose cell editor is closed (a post that was refused) is
  // posted again as an open one would be.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (query && enter && !OpenEditor() && query->Editing() && query->Modified()) {
    RunGuarded([&] { query->Post(); });
    return;
  }
  if (query && event->key() == Qt::Key_Insert && state() != QAbstractItemView::EditingState) {
    RunGuarded([&] { query->Insert(); });
    link_.RefreshNow();
    return;
  }
  QTableView::keyPressEvent(event);
}

// Refused before an editor opens, never from inside one: a dialog raised
// by a keystroke in the editor takes the focus, which closes the editor
// under that keystroke.
bool DBGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  const bool opens = trigger == AllEditTriggers || editTriggers().testFlag(trigger);
  dataset::Query* query = model_.Query();
  if (opens && query && !query->Refusal().empty() && state() != EditingState &&
      model()->flags(index).testFlag(Qt::ItemIsEditable)) {
    Dialogs().ShowErrorReport(query->Refusal());
    return true;  // taken: the key is not a search for a row either
  }
  return QTableView::edit(index, trigger, event);
}

void DBGrid::DropUntouchedNewRow() {
  dataset::Query* query = model_.Query();
  if (query && query->GetState() == dataset::State::Insert && !query->Modified())
    RunGuarded([&] { query->Cancel(); });
}

// The grid is left for another control of its window. Another window (the
// viewer, which types into this very row) or a menu does not leave it.
void DBGrid::focusOutEvent(QFocusEvent* event) {
  QTableView::focusOutEvent(event);
  const bool otherWindow =
      event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
  if (state() != QAbstractItemView::EditingState && !otherWindow) DropUntouchedNewRow();
}

// What the open cell editor holds goes into the row before the grid goes
// out of sight (another page, the window closing).
void DBGrid::hideEvent(QHideEvent* event) {
  if (QWidget* editor = OpenEditor()) {
    WriteOpenEditor();
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
  QTableView::hideEvent(event);
  DropUntouchedNewRow();
}

}  // namespace toolkit
