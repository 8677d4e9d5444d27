#pragma once
// A record navigator: first, prior, next, last, insert, delete, edit, post,
// cancel and refresh, each enabled only when it applies to the data
// source's dataset. Deleting asks for confirmation.
#include <QToolButton>
#include <QWidget>
#include <array>

#include "toolkit/source_link.h"

namespace toolkit {

class DBNavigator : public QWidget {
 public:
  enum Button { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh, Count };

  explicit DBNavigator(QWidget* parent = nullptr);
  void SetDataSource(dataset::DataSource* source) { link_.SetDataSource(source); }
  // Presses a button as the user would: a disabled one does nothing.
  void Click(Button button);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void UpdateButtons();
  SourceLink link_;
  std::array<QToolButton*, Count> buttons_{};
};

}  // namespace toolkit
