/*
 * Builds the Mapping page: a grid of five Items columns on the given data source, whose column
 * order is kept by TZLIniGridOrder, below a filter bar that finds rows; FocusFilter hands the
 * keyboard to that bar.
 */
#include "windows/mapping_page.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "components/ZL_IniGridOrder.h"
#include "toolkit/db_grid.h"
#include "toolkit/hebrew_font.h"
#include "toolkit/named.h"
#include "windows/items_filter_bar.h"

MappingPage::MappingPage(dataset::DataSource& source) {
  setObjectName(QStringLiteral("tbshtOverz"));
  grid_ = toolkit::Named(new toolkit::DBGrid(this), "theDbgrd");
  // The two Unicode columns are read-only, and Phonetic and Comment/Title share the space left
  // over.
  grid_->SetColumns(
      {{.title = tr("Hebrew"), .width = 55, .fieldName = "itm_HebrSign", .hebrew = true},
       // 80: its title and the sort arrow fit.
       {.title = tr("Phonetic"), .width = 80, .fieldName = "itm_PhoneticSign", .fillsWidth = true},
       // "Unicode codes" fills these from the sign.
       {.title = tr("Unicode Dec"), .width = 180, .fieldName = "itm_Nm", .readOnly = true},
       {.title = tr("Unicode Hex"), .width = 180, .fieldName = "itm_KeyWords", .readOnly = true},
       {.title = tr("Comment/Title"), .width = 400, .fieldName = "itm_Title", .fillsWidth = true}});
  grid_->SetDataSource(&source);
  new TZLIniGridOrder(*grid_);
  filter_ = toolkit::Named(new ItemsFilterBar(*grid_, this), "filterBar");
  // The filter box gets the Hebrew font at 18 pixels, as the signs are typed there to find rows.
  filter_->edtFilter->setFont(toolkit::HebrewFontInPixels(18));
  auto* layout = new QVBoxLayout(this);
  // With no margins the bar and the grid fill the whole page.
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(filter_);
  layout->addWidget(grid_);
}

void MappingPage::FocusFilter() {
  filter_->FocusBox();
}
