/*
 * PlanFill reads each Items row that has a sign, in sign-then-title order, and sorts it into kept,
 * not composed or to be written, keeping the composed text beside the value it read. WriteFill
 * queues the planned rows with an ItemsWriter, asks the progress after each row and after each
 * batch commit, and works out the report from the writer's totals before and after.
 */
#include "mapping/scheme_fill.h"

#include "data/items_store.h"
#include "dataset/bind_value.h"
#include "dataset/connection.h"
#include "mapping/items_writer.h"

namespace mapping {

bool IsUnfilled(const dataset::Value& rendering) {
  const auto* text = std::get_if<std::string>(&rendering);
  // Only NULL, empty text and "%" count as unfilled; a value of any other type counts as filled.
  return dataset::IsNull(rendering) || (text && (text->empty() || *text == "%"));
}

FillPlan PlanFill(ItemsStore& store, const Scheme& scheme, bool replace) {
  FillPlan plan;
  sqlite::Statement& select = store.Connection().Cached(
      "select _id, itm_HebrSign, itm_PhoneticSign from Items "
      "where itm_HebrSign is not null order by itm_HebrSign, itm_Title");
  while (select.Step()) {
    FillPlan::Row row{
        select.ColumnInteger(0), select.ColumnText(1), dataset::ColumnValue(select, 2), {}};
    if (!replace && !IsUnfilled(row.rendering)) {
      ++plan.kept;
      continue;
    }
    Scheme::Composition composed = scheme.Compose(row.sign);
    if (!composed.rendering) {
      plan.notComposed.push_back({std::move(row.sign), std::move(composed.problem)});
    } else if (dataset::Value(*composed.rendering) == row.rendering) {
      ++plan.kept;
    } else {
      row.composed = std::move(*composed.rendering);
      plan.rows.push_back(std::move(row));
    }
  }
  // Resetting ends the statement's read before the read lock is let go.
  select.Reset();
  store.Transaction().ReleaseReadLock();
  return plan;
}

// The progress told is of rows written, between the writer's batches, so a
// stop leaves the rows not yet written as they are, as an import's does.
FillReport WriteFill(ItemsWriter& writer, const FillPlan& plan, const FillProgress& progress) {
  FillReport report{.kept = plan.kept, .notComposed = plan.notComposed};
  const ItemsWriter::Counts before = writer.Totals();
  const auto goesOn = [&] {
    const ItemsWriter::Counts& now = writer.Totals();
    // Refused rows count as done too: totals going from 10 replaced and 2 refused to 15 and 3 make
    // 6.
    const std::size_t written = now.replaced + now.refused - before.replaced - before.refused;
    // Once stopped, the progress is not asked again.
    report.stopped = report.stopped || (progress && !progress(written, plan.rows.size()));
    return !report.stopped;
  };
  for (const FillPlan::Row& row : plan.rows) {
    writer.FillRendering(row.id, row.sign, row.rendering, row.composed);
    if (!goesOn()) break;
  }
  while (!report.stopped && writer.CommitSome()) goesOn();
  if (report.stopped) writer.Abandon();
  writer.Commit();
  report.filled = writer.Totals().replaced - before.replaced;
  report.kept += writer.Totals().refused - before.refused;  // another program's rendering stays
  return report;
}

}  // namespace mapping
