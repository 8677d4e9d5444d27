#pragma once
// The two walks over every row of the Items query that the maintenance
// window offers: stripping line breaks and spaces out of the stored signs,
// and filling the sign's UTF-16 code units into two columns. Each changed
// row is posted, so the data module writes and commits it at once. An error
// ends the walk at that row; the rows before it stay written.
#include <functional>

class TDatModMain;

// Told after each row: rows done, rows in all.
using WalkProgress = std::function<void(int done, int total)>;

// Rows whose sign held each character (a row counts once however many it held).
struct PurifyCounts {
  int spaces = 0;
  int lineFeeds = 0;
  int carriageReturns = 0;
};

// Removes carriage returns, then line feeds, then spaces from every sign;
// only rows that change are posted.
PurifyCounts PurifySigns(TDatModMain& module, const WalkProgress& progress);

// Sets itm_Nm to the decimal and itm_KeyWords to the hexadecimal code list of
// every row's sign, posting every row. Yields the number of rows.
int FillUnicodeCodes(TDatModMain& module, const WalkProgress& progress);
