// Whether every text a window shows fits its control: each line of a label
// (a wrapped label by its wrapped height), a button's caption, a check box's
// or radio button's text beside its indicator, every row of a popup beside
// its arrow, a group box's title. Measured with each control's own font
// metrics and the style's own content rectangles, on the visible controls.
#pragma once

#include <string>
#include <vector>

#include "framework/ui/window.h"

namespace testsupport {

// One line per text that does not fit: the widget's kind, the text, the
// room it has and the room it needs.
std::vector<std::string> cutTexts(const fw::ui::Window& window);

// Fails the running test once for each cut text.
void expectTextsFit(const fw::ui::Window& window);

}  // namespace testsupport
