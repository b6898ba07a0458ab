// Button styles: the three built-in ones ("Aqua", "Sketch", "WinXP") come from
// the picture items; custom ones are folders of 18 PNG files in
// "Skins/Button_Sets" next to the program, read once at start-up.
#pragma once

#include <string>
#include <vector>

#include "framework/ci_dictionary.h"
#include "framework/picture.h"
#include "store/button_style_names.h"

namespace Styles {

// A custom style's pictures by file name ("addservice31x31.png", ...).
using ButtonStyleDict = fw::CIDictionary<fw::Picture>;

// The loaded custom styles' pictures, at the index of their names in
// buttonStyleNames (store/button_style_names.h).
extern std::vector<ButtonStyleDict> buttonStyleDicts;
// Set by applyButtonStyle's fall-back to "WinXP", so that the change report
// its own selection of the row causes is swallowed once.
extern bool skipButtonStyleChange;

// The 18 file names every custom style holds.
const std::vector<std::string>& requiredButtonFiles();

}  // namespace Styles

namespace Module1 {

// The dictionary of the first loaded custom style of that name; nullptr when
// none has it.
const Styles::ButtonStyleDict* findButtonStyle(const std::string& name);
// A new 32-bit picture one pixel wider and higher, white, with picture drawn
// at (1, 1) when shifted and at (0, 0) otherwise; white is transparent. No
// picture for no picture.
fw::Picture makeButtonPicture(const fw::Picture& picture, bool shifted);
// Dresses every picture button and both drop boxes in the current style.
void applyButtonStyle();

}  // namespace Module1
