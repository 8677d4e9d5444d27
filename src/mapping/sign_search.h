#pragma once
// The main window's convert run: the engine over the text, looking every
// sign up with one search of the data module's Items query, which leaves the
// row of the last sign found current, as the window shows it. The table's
// context rules, when it has them, work on the renderings as the
// converter's do; rules that cannot be read raise RulesError.
#include <string>

class TDatModMain;

std::u16string SearchSigns(TDatModMain& module, std::u16string_view text);
