#pragma once
// How far the mapping table is: "N of M signs rendered", the rows whose
// rendering is not "%", empty or NULL. Follows every change of the rows (a
// post, a collect, an import, a reload) and shows it once per turn of the
// event loop: a row that changes, comes or goes is weighed alone, and only
// a reload counts every row again. While the table's rows are still being
// read it shows nothing, rather than count them all at once.
#include <QCoreApplication>
#include <QLabel>
#include <string>
#include <vector>

#include "toolkit/source_link.h"

class RenderedCount : public QLabel {
  Q_DECLARE_TR_FUNCTIONS(RenderedCount)

 public:
  RenderedCount(dataset::DataSource& source, std::string renderingField, QWidget* parent);

 private:
  void Follow(dataset::DataEvent event, int row);
  // Whether the open query's row holds a rendering in the field at `field`.
  static bool Rendered(dataset::Query& query, int field, int row);
  void Show();

  std::string renderingField_;
  std::vector<bool> rendered_;  // by the query's row position
  int renderedRows_ = 0;
  bool recount_ = true;  // every row is to be weighed again
  toolkit::SourceLink link_;
};
