// Selecting the row of a popup menu by its text.
#pragma once

#include <string>

namespace fw::ui {
class Control;
}

namespace Module1 {

// Selects the first row of the popup whose text equals text (letter case
// aside; rows in their stored form, "&&" included). With no such row the
// selection stays. Anything that is not a popup menu, nullptr included, is
// left alone. No error box: a failure passes to the caller.
void selectPopupRowByText(fw::ui::Control* control, const std::string& text);

}  // namespace Module1
