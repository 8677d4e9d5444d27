/*
 * Shows the context rules stored with the open table in an editable list, and a sample view given
 * the sign map and the engine rules made from them. ReadTable reloads the module, the sign map and
 * the rules each time the window is shown by the program or becomes active. ReadRules parses the
 * stored text into rules_, builds the engine rules and refills the list. Each edit (switch, move,
 * remove, add, change) works on a copy of rules_ and passes it to StoreAs. StoreAs stores the copy
 * as one labelled step and reads everything back, so after each edit the list shows what was
 * stored. Editing is off while no module is connected or the stored text could not be read.
 */
#include "windows/frm_rules.h"

#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/cls_appinit.h"
#include "app/globals.h"
#include "common/dialogs.h"
#include "components/ZL_FormPosSize.h"
#include "data/datamodule.h"
#include "engine/context_rules.h"
#include "mapping/rules_step.h"
#include "platform/program_text.h"
#include "toolkit/application.h"
#include "toolkit/guard.h"
#include "toolkit/loading.h"
#include "toolkit/named.h"
#include "toolkit/qt_text.h"
#include "windows/rules_sample_view.h"

// The one rules window, if made. As a QPointer it goes null when the window is destroyed.
QPointer<TfrmRules> frmRules;

namespace {

// Column indexes of lstRules, in the order of its header labels.
enum Column { On = 0, RuleText = 1, Comment = 2 };

// "move of rule 3" from "move of rule %1".
std::string RuleLabel(const QString& pattern, int index) {
  // The index is zero-based and the label one-based: index 2 with "move of rule %1" gives "move of
  // rule 3".
  return Formatted(toolkit::FromQt(pattern), {std::to_string(index + 1)});
}

std::string ErrorLines(const mapping::RulesError& error) {
  std::string lines;
  for (const mapping::RuleError& each : error.Errors())
    lines += (lines.empty() ? "" : "\r\n") + mapping::RuleErrorText(each);
  return lines;
}

QTableWidgetItem* SetCell(QTableWidget& list, int row, int column, const QString& text) {
  // An existing item is reused, so its pointer stays valid; a new item is made only for an empty
  // cell.
  QTableWidgetItem* item = list.item(row, column);
  if (!item) {
    item = new QTableWidgetItem;
    list.setItem(row, column, item);
  }
  item->setText(text);
  return item;
}

QPushButton* Button(const QString& text, const char* name, QWidget* parent) {
  return toolkit::Named(new QPushButton(text, parent), name);
}

}  // namespace

void TfrmRules::ShowForm() {
  toolkit::ShowModeless(toolkit::OwnedWindow(frmRules));
}

TfrmRules::TfrmRules(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("frmRules"));
  setWindowTitle(tr("Context rules"));
  resize(780, 560);
  sample = toolkit::Named(new RulesSampleView(this), "sample");
  auto* split = toolkit::Named(new QSplitter(Qt::Vertical, this), "splitRules");
  split->addWidget(BuildRulesPart());
  split->addWidget(sample);
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 1);
  (new QVBoxLayout(this))->addWidget(split);

  using toolkit::Guarded;
  // The other handlers take no argument and go through Guarded. This one needs the item, so it
  // calls RunGuarded itself.
  connect(lstRules, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    toolkit::RunGuarded([&] { lstRulesItemChanged(item); });
  });
  connect(lstRules, &QTableWidget::itemSelectionChanged, this,
          Guarded([this] { lstRulesSelectionChanged(); }));
  connect(btnUp, &QPushButton::clicked, this, Guarded([this] { btnUpClick(); }));
  connect(btnDown, &QPushButton::clicked, this, Guarded([this] { btnDownClick(); }));
  connect(btnRemove, &QPushButton::clicked, this, Guarded([this] { btnRemoveClick(); }));
  connect(btnAdd, &QPushButton::clicked, this, Guarded([this] { btnAddClick(); }));
  connect(btnChange, &QPushButton::clicked, this, Guarded([this] { btnChangeClick(); }));
  // Enter changes the selected rule, or adds the typed one when none is selected.
  connect(edtRule, &QLineEdit::returnPressed, this, Guarded([this] {
            if (Selected() < 0)
              btnAddClick();
            else
              btnChangeClick();
          }));
  ZLFormPosSize1 = std::make_unique<TZLFormPosSize>(this);
  ZLFormPosSize1->setObjectName(QStringLiteral("ZLFormPosSize1"));
  toolkit::FinishLoading(this);
}

TfrmRules::~TfrmRules() {
  ZLFormPosSize1.reset();
}

QWidget* TfrmRules::BuildRulesPart() {
  auto* part = new QWidget(this);
  lblSource = toolkit::Named(new QLabel(part), "lblSource");
  lblProblem = toolkit::Named(new QLabel(part), "lblProblem");
  lblProblem->setStyleSheet(QStringLiteral("color: darkred"));
  lblProblem->setWordWrap(true);
  // Stays hidden until ReadRules finds stored text it cannot read.
  lblProblem->setVisible(false);
  lstRules = toolkit::Named(new QTableWidget(0, 3, part), "lstRules");
  lstRules->setHorizontalHeaderLabels({tr("On"), tr("Rule"), tr("Comment")});
  lstRules->setSelectionBehavior(QAbstractItemView::SelectRows);
  lstRules->setSelectionMode(QAbstractItemView::SingleSelection);
  // No cell is edited in place: the text is edited through edtRule and edtComment, and only the On
  // box, made checkable in FillList, reacts to a click.
  lstRules->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Each row is the font's line height plus 8 px.
  lstRules->verticalHeader()->setDefaultSectionSize(lstRules->fontMetrics().height() + 8);
  // The On column fits its box, the rule column starts at 400 px and can be dragged, and the
  // comment column takes the rest.
  lstRules->horizontalHeader()->setSectionResizeMode(On, QHeaderView::ResizeToContents);
  lstRules->horizontalHeader()->setSectionResizeMode(RuleText, QHeaderView::Interactive);
  lstRules->horizontalHeader()->setStretchLastSection(true);
  lstRules->setColumnWidth(RuleText, 400);
  btnUp = Button(tr("Move &up"), "btnUp", part);
  btnDown = Button(tr("Move &down"), "btnDown", part);
  btnRemove = Button(tr("&Remove"), "btnRemove", part);
  edtRule = toolkit::Named(new QLineEdit(part), "edtRule");
  edtRule->setPlaceholderText(QStringLiteral("when ... then ..."));
  edtComment = toolkit::Named(new QLineEdit(part), "edtComment");
  edtComment->setPlaceholderText(tr("what the rule says, in plain words"));
  btnAdd = Button(tr("&Add"), "btnAdd", part);
  btnChange = Button(tr("C&hange"), "btnChange", part);

  auto* layout = new QGridLayout(part);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(lblSource, 0, 0, 1, 3);
  layout->addWidget(lblProblem, 1, 0, 1, 3);
  // The list spans rows 2 to 5. Row 5 gets the spare height, so the three buttons stay at the top
  // beside it.
  layout->addWidget(lstRules, 2, 0, 4, 2);
  layout->addWidget(btnUp, 2, 2);
  layout->addWidget(btnDown, 3, 2);
  layout->addWidget(btnRemove, 4, 2, Qt::AlignTop);
  layout->addWidget(new QLabel(tr("Rule:"), part), 6, 0);
  layout->addWidget(edtRule, 6, 1);
  layout->addWidget(btnChange, 6, 2);
  layout->addWidget(new QLabel(tr("Comment:"), part), 7, 0);
  layout->addWidget(edtComment, 7, 1);
  layout->addWidget(btnAdd, 7, 2);
  layout->setColumnStretch(1, 1);
  layout->setRowStretch(5, 1);
  return part;
}

void TfrmRules::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!event->spontaneous()) toolkit::RunGuarded([this] { ReadTable(); });
}

void TfrmRules::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // ActivationChange fires on both gaining and losing the focus; the isActiveWindow test keeps
  // only gaining. Coming back to the window then shows the rules as stored now.
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    toolkit::RunGuarded([this] { ReadTable(); });
}

void TfrmRules::ReadTable() {
  module_ = ConnectedDataModule();
  // Cleared first, so with no connection the sample is given no sign map from an earlier table.
  table_.reset();
  if (module_) table_ = mapping::LoadSignMap(*module_);
  ReadRules();
}

// A table's stored text that cannot be read is shown with its reasons and
// left alone: storing over it would lose what its author wrote.
void TfrmRules::ReadRules() {
  // Taken before the list is refilled, so the same row can be selected again afterwards.
  const int selected = Selected();
  stored_ = module_ ? ReadStoredRules(*module_) : std::nullopt;
  rules_ = {};
  readable_ = true;
  lblProblem->setVisible(false);
  if (stored_) {
    try {
      // Stored text that holds no rules leaves the list empty.
      rules_ = mapping::ReadTableRules(*module_).value_or(mapping::RulesText{});
    } catch (const mapping::RulesError& error) {
      // An unreadable text turns off editing, and StoreAs refuses to store over it.
      readable_ = false;
      lblProblem->setText(toolkit::ToQt(
          WithReason(TranslatedText("TfrmRules", kMsgStoredRulesUnreadable), ErrorLines(error))));
      lblProblem->setVisible(true);
    }
  }
  if (!module_)
    lblSource->setText(toolkit::ToQt(NotConnectedText()));
  else if (!stored_)
    lblSource->setText(tr("The table has no rules: it converts sign by sign."));
  else
    lblSource->setText(tr("Rules of the table, from %1").arg(toolkit::ToQt(stored_->source)));
  engineRules_ = std::make_unique<engine::ContextRules>(rules_.EngineRules());
  FillList();
  // The old row is kept but limited to the new list: with 5 rules and row 7 selected, row 4 is
  // chosen. With no rules, or nothing selected before, the value is -1 and the selection is
  // cleared.
  Select(std::min(selected, int(rules_.rules.size()) - 1));
  // With no table, the sample gets a null map.
  sample->Show(table_ ? &*table_ : nullptr, engineRules_.get());
}

// Rows are set in place, not made anew: a box the user just clicked stays
// the item it was while its change is stored.
void TfrmRules::FillList() {
  // The blocker keeps the check states set below from firing itemChanged, which would store a step
  // for each row.
  const QSignalBlocker quiet(lstRules);
  lstRules->setRowCount(int(rules_.rules.size()));
  for (int row = 0; row < lstRules->rowCount(); ++row) {
    const mapping::RuleEntry& entry = rules_.rules[size_t(row)];
    QString comment = toolkit::ToQt(entry.comment);
    // The cell shows the comment on one line; its tooltip keeps the line breaks.
    comment.replace(QLatin1Char('\n'), QLatin1Char(' '));
    SetCell(*lstRules, row, RuleText, toolkit::ToQt(entry.text));
    SetCell(*lstRules, row, Comment, comment)->setToolTip(toolkit::ToQt(entry.comment));
    QTableWidgetItem* on = SetCell(*lstRules, row, On, {});
    // The flags leave out ItemIsEditable: the box can be ticked, but the cell cannot be typed in.
    on->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    on->setCheckState(entry.on ? Qt::Checked : Qt::Unchecked);
  }
  const bool editable = module_ && readable_;
  lstRules->setEnabled(editable);
  for (QWidget* control : {static_cast<QWidget*>(edtRule), static_cast<QWidget*>(edtComment),
                           static_cast<QWidget*>(btnAdd)})
    control->setEnabled(editable);
  // Called directly, because the blocker also silences the selection signal; the buttons and boxes
  // then follow the new list and its state.
  lstRulesSelectionChanged();
}

int TfrmRules::Selected() const {
  const QList<QTableWidgetItem*> items = lstRules->selectedItems();
  // With single selection all selected items share one row; -1 means no row.
  return items.isEmpty() ? -1 : items.front()->row();
}

void TfrmRules::Select(int index) {
  if (index < 0)
    lstRules->clearSelection();
  else
    lstRules->setCurrentCell(index, RuleText);
}

void TfrmRules::lstRulesSelectionChanged() {
  const int index = Selected();
  // A disabled list counts as no selection, so with no module or unreadable text all four buttons
  // stay off.
  const bool chosen = index >= 0 && lstRules->isEnabled();
  btnUp->setEnabled(chosen && index > 0);
  btnDown->setEnabled(chosen && index + 1 < lstRules->rowCount());
  btnRemove->setEnabled(chosen);
  btnChange->setEnabled(chosen);
  // With nothing selected, the edit boxes keep what the user typed, ready for Add.
  if (!chosen) return;
  const mapping::RuleEntry& entry = rules_.rules[size_t(index)];
  edtRule->setText(toolkit::ToQt(entry.text));
  edtComment->setText(toolkit::ToQt(entry.comment));
}

void TfrmRules::lstRulesItemChanged(QTableWidgetItem* item) {
  // Only the On box is stored from here; the text cells change only in FillList, under its
  // blocker.
  if (item->column() != On) return;
  const int index = item->row();
  mapping::RulesText rules = rules_;
  bool& on = rules.rules[size_t(index)].on;
  on = item->checkState() == Qt::Checked;
  StoreAs(RuleLabel(on ? tr("switching on of rule %1") : tr("switching off of rule %1"), index),
          rules, index);
}

void TfrmRules::btnUpClick() {
  Move(-1);
}

void TfrmRules::btnDownClick() {
  Move(1);
}

void TfrmRules::Move(int by) {
  const int index = Selected();
  const int to = index + by;
  // Out of range does nothing: Up on row 0 gives -1, and Down on the last row gives the size.
  if (index < 0 || to < 0 || to >= int(rules_.rules.size())) return;
  mapping::RulesText rules = rules_;
  std::swap(rules.rules[size_t(index)], rules.rules[size_t(to)]);
  // The label names the rule by its old place, and the selection follows the rule to its new one.
  StoreAs(RuleLabel(tr("move of rule %1"), index), rules, to);
}

void TfrmRules::btnRemoveClick() {
  const int index = Selected();
  if (index < 0) return;
  mapping::RulesText rules = rules_;
  rules.rules.erase(rules.rules.begin() + index);
  StoreAs(RuleLabel(tr("deletion of rule %1"), index), rules,
          std::min(index, int(rules.rules.size()) - 1));
}

// A new rule goes after the selected one, else at the end.
void TfrmRules::btnAddClick() {
  // With 4 rules and nothing selected the new rule goes at 4; with row 1 selected it goes at 2.
  const int at = Selected() < 0 ? int(rules_.rules.size()) : Selected() + 1;
  std::optional<mapping::RuleEntry> entry = EditedRule(at);
  if (!entry) return;
  mapping::RulesText rules = rules_;
  rules.rules.insert(rules.rules.begin() + at, std::move(*entry));
  StoreAs(RuleLabel(tr("new rule %1"), at), rules, at);
}

void TfrmRules::btnChangeClick() {
  const int index = Selected();
  if (index < 0) return;
  std::optional<mapping::RuleEntry> entry = EditedRule(index);
  if (!entry) return;
  mapping::RulesText rules = rules_;
  mapping::RuleEntry& old = rules.rules[size_t(index)];
  // The on state is not in the edit boxes, so the old one is kept. Only a change of text or
  // comment is stored.
  entry->on = old.on;
  if (entry->text == old.text && entry->comment == old.comment) return;
  old = std::move(*entry);
  StoreAs(RuleLabel(tr("change of rule %1"), index), rules, index);
}

std::optional<mapping::RuleEntry> TfrmRules::EditedRule(int index) {
  mapping::RuleEntry entry;
  try {
    entry =
        mapping::ParseRule(toolkit::FromQt(edtRule->text()), RuleLabel(tr("rule %1"), index), 0);
  } catch (const mapping::RulesError& error) {
    Dialogs().ShowMessage(
        WithReason(TranslatedText("TfrmRules", kMsgRuleRefused), ErrorLines(error)));
    return std::nullopt;
  }
  const std::string comment = toolkit::FromQt(edtComment->text().trimmed());
  // An emptied comment box leaves the entry with whatever comment ParseRule gave it.
  if (!comment.empty()) entry.comment = comment;
  return entry;
}

// A list without rules is stored as no rules: the table converts sign by sign again.
void TfrmRules::StoreAs(const std::string& label, const mapping::RulesText& rules, int select) {
  // Does nothing with no module or unreadable stored text, as the disabled controls already
  // suggest.
  if (!module_ || !readable_) return;
  std::optional<StoredRules> next;
  // The source of the stored rules is kept when there is one.
  if (!rules.rules.empty()) next = StoredRules{stored_ ? stored_->source : "", rules.Text()};
  mapping::StoreRulesAsStep(*module_, label, next);
  // Everything is read back from what was stored before the given row is selected.
  ReadRules();
  Select(select);
}
