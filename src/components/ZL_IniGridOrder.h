#pragma once
// Keeps the order a grid's rows are shown in, as the window keeps its
// geometry: in the geometry file, under the window's and the grid's names
// ("<window>_<grid>_SortField", "..._SortOrder" "A" or "D"). Restored when
// the window has loaded; stored at every order the user chooses. No file
// (no settings folder) stores nothing; an unknown field shows the query's order.
#include <QObject>
#include <memory>
#include <string>

#include "toolkit/loading.h"

class THVIniClass;
namespace toolkit {
class DBGrid;
}

class TZLIniGridOrder : public QObject, public toolkit::Loadable {
 public:
  explicit TZLIniGridOrder(toolkit::DBGrid& grid);
  ~TZLIniGridOrder() override;

  void Loaded() override;
  void Save();

 private:
  std::string Key(const char* suffix) const;

  toolkit::DBGrid& grid_;
  std::unique_ptr<THVIniClass> FIniObject;  // none while the geometry is not kept
};
