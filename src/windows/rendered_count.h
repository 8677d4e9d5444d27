#pragma once
// How far the mapping table is: "N of M signs rendered", the rows whose
// rendering is not "%", empty or NULL. Follows every change of the rows
// (a post, a collect, an import, a reload), counted once per turn of the
// event loop however many rows changed.
#include <QCoreApplication>
#include <QLabel>
#include <string>

#include "toolkit/source_link.h"

class RenderedCount : public QLabel {
  Q_DECLARE_TR_FUNCTIONS(RenderedCount)

 public:
  RenderedCount(dataset::DataSource& source, std::string renderingField, QWidget* parent);

 private:
  void Count();

  std::string renderingField_;
  toolkit::SourceLink link_;
};
