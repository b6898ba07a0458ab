// Which picture set a run of the button-style routine applies, and the
// picture of a role in that set.
#pragma once

#include <string>

#include "framework/picture.h"
#include "styles/button_styles.h"

namespace fw::ui {
class PopupMenu;
}

namespace Styles {

struct ButtonPictureSet {
    // "Aqua", "Sketch" or "WinXP"; empty for a custom style.
    std::string builtInStyle;
    // The custom style's pictures; nullptr for a built-in style.
    const ButtonStyleDict* custom = nullptr;

    // The role's picture: the built-in item of baseName, or the custom
    // style's picture under customFile. No picture when there is none.
    fw::Picture picture(const char* baseName, const char* customFile) const;
};

// The built-in style of that name (letter case aside), spelt as built in;
// "" for any other name.
std::string builtInStyleName(const std::string& name);

// The set for buttonStyleName. A built-in name is used as it is, and the
// preferences window's button-style menu (reached through styleMenu) is not
// touched. Any other name stands for the custom style selected in that
// menu; when that is no loaded style, the routine falls back to "WinXP":
// buttonStyleName becomes "WinXP" and the menu's row "WinXP" is selected.
ButtonPictureSet chooseButtonPictureSet(fw::ui::PopupMenu& (*styleMenu)());

}  // namespace Styles
