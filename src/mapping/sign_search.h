#pragma once
// The main window's convert run: the engine over the UTF-8 text, each sign
// looked up in a sign map of the data module's Items query, as
// lorvanta-convert looks it up in the file's: the rows in the query's order,
// the first row holding a sign rendering it, as the query's own search finds
// it. The row of the last sign found becomes the query's current row, as the
// window shows it. The table's context rules, when it has them, work on the
// renderings as the converter's do; rules that cannot be read raise
// RulesError. A text without a sign asks the query nothing.
#include <string>
#include <string_view>

class TDatModMain;

std::string SearchSigns(TDatModMain& module, std::string_view text);
