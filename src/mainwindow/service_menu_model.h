// The rows of the picker's service popups, held in one list model: a rebuild
// swaps the whole list in one step, where adding 10,000 rows one by one to a
// combo box would take far longer than a keystroke may. The model answers the
// popup's row reads (List, ListCount) as the popup's own rows did; rows added
// one at a time by other code still work.
#pragma once

#include <string>
#include <vector>

#include "framework/ui/popup_menu.h"

namespace MainWindowLook {

// Puts a row model under the popup (once; later calls keep it).
void useServiceMenuModel(fw::ui::PopupMenu& popup);
// Replaces every row of the popup by rows (stored texts, "&&" kept) and
// selects none; fires no Change.
void setServiceMenuRows(fw::ui::PopupMenu& popup, std::vector<std::string> rows);
// The stored texts of every row.
std::vector<std::string> serviceMenuRows(const fw::ui::PopupMenu& popup);
// The first row whose stored text equals text, letter case aside; 0 when
// none does. Read from the model without turning 10,000 rows into Qt texts.
int serviceMenuRowOf(const fw::ui::PopupMenu& popup, const std::string& text);
// Gives to every row of from, as setServiceMenuRows(to, serviceMenuRows(from)).
void copyServiceMenuRows(const fw::ui::PopupMenu& from, fw::ui::PopupMenu& to);

}  // namespace MainWindowLook
