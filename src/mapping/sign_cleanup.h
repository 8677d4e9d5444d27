#pragma once
// The two clean-ups of every Items row that the maintenance window offers:
// stripping line breaks and spaces out of the stored signs, and filling the
// sign's UTF-16 code units into two columns. The rows are read from the
// database in the order the data module's Items query shows them (so these
// take the module, not only its items store), and every change goes through
// an ItemsWriter in its short batches, each row only while the database
// still holds it as it was read: a row another program changed meanwhile
// keeps that program's work and is named. A failed write raises WriteFailed
// as the writer does; the rows committed before it stay written. The caller
// reads the Items query again afterwards.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class TDatModMain;

namespace mapping {

class ItemsWriter;

// Told after each row: rows done, rows in all.
using WalkProgress = std::function<void(int done, int total)>;

// A row Purify left as it is, since its cleaned sign would be empty or
// would be the sign of another row (by then), which no lookup could tell
// apart.
struct PurifyLeftAlone {
  std::int64_t id;  // _id of the row
  std::string sign;
  std::string cleaned;
  std::optional<std::int64_t> takenBy;  // _id of the row holding `cleaned`; none: it is empty
};

// Rows whose sign held each character (a row counts once however many it
// held), and the rows left as they were.
struct PurifyCounts {
  int spaces = 0;
  int lineFeeds = 0;
  int carriageReturns = 0;
  std::vector<PurifyLeftAlone> leftAlone;
};

// Removes carriage returns, then line feeds, then spaces from every sign;
// only rows that change are written. A row whose cleaned sign would be empty
// or another row's sign is neither changed nor counted.
PurifyCounts PurifySigns(TDatModMain& module, ItemsWriter& writer, const WalkProgress& progress);

// Sets itm_Nm to the decimal and itm_KeyWords to the hexadecimal code list of
// every row's sign, writing the rows that do not hold them yet. Yields the
// number of rows.
int FillUnicodeCodes(TDatModMain& module, ItemsWriter& writer, const WalkProgress& progress);

}  // namespace mapping
