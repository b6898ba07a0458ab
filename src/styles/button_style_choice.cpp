#include "styles/button_style_choice.h"

#include "framework/text.h"
#include "framework/ui/popup_menu.h"
#include "store/preferences_state.h"
#include "styles/picture_items.h"
#include "util/popup_select.h"

namespace Styles {
namespace {

constexpr const char* kFallBackStyle = "WinXP";

// The fall-back's own selection of the "WinXP" row raises a change report,
// which the flag swallows. When the row is selected already, or missing, the
// selection changes nothing and raises no report: the flag would then
// swallow the user's next pick, so it is cleared again.
void fallBackToWinXP(fw::ui::PopupMenu& menu) {
    Store::buttonStyleName = kFallBackStyle;
    const int before = menu.ListIndex();
    skipButtonStyleChange = true;
    Module1::selectPopupRowByText(&menu, Store::buttonStyleName);
    if (menu.ListIndex() == before) skipButtonStyleChange = false;
}

}  // namespace

fw::Picture ButtonPictureSet::picture(const char* baseName, const char* customFile) const {
    if (custom != nullptr) return custom->value(customFile);
    return PictureItems::styleItem(baseName, builtInStyle);
}

std::string builtInStyleName(const std::string& name) {
    for (const char* style : {"Aqua", "Sketch", "WinXP"}) {
        if (fw::equalsCI(name, style)) return style;
    }
    return "";
}

ButtonPictureSet chooseButtonPictureSet(fw::ui::PopupMenu& (*styleMenu)()) {
    ButtonPictureSet set;
    if (builtInStyleName(Store::buttonStyleName).empty()) {
        fw::ui::PopupMenu& menu = styleMenu();
        set.custom = Module1::findButtonStyle(menu.Text());
        if (set.custom != nullptr) return set;
        fallBackToWinXP(menu);
    }
    set.builtInStyle = builtInStyleName(Store::buttonStyleName);
    return set;
}

}  // namespace Styles
