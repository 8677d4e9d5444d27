#pragma once
// Reads the rest of a query's rows (Query::ReadInParts) once its window has
// been painted for the first time (or half a second after it was made, if
// it is not painted by then): a part on each turn of the event loop,
// each a few milliseconds long, so that the window shows at once and
// answers the user while the rows come. A failure ends the reading and is
// shown in the general error report. Owned by the window; the query must
// outlive it.
#include <QObject>
#include <QTimer>

namespace dataset {
class Query;
}
class QWidget;

namespace toolkit {

class PartReader : public QObject {
 public:
  PartReader(QWidget& window, dataset::Query& query);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Start();
  void ReadPart();

  QWidget& window_;
  dataset::Query& query_;
  QTimer turns_;
  bool started_ = false;
  int partRows_ = 1024;  // grows or shrinks to take about kPartNs
};

}  // namespace toolkit
