/*
 * Picks the export or import picture that fits the current button style, puts it on both windows
 * and starts the icon timer. A custom style supplies its own picture; a built-in one, or the
 * fallback for a missing style, takes it from the program's picture items.
 */
#include "distribution/distribution_icon.h"

#include "delivery/floater_window.h"
#include "mainwindow/main_window.h"
#include "prefs/preferences_dialog.h"
#include "store/preferences_state.h"
#include "styles/button_style_choice.h"
#include "styles/button_styles.h"
#include "styles/picture_items.h"
#include "util/popup_select.h"

namespace Distribution {
namespace {

void showOnBothCanvases(const fw::Picture& picture) {
    MainWindow_ImplicitInstance().ImportExportCanvas.setBackdrop(picture);
    FloaterWindow_ImplicitInstance().ImportExportCanvas.setBackdrop(picture);
}

}  // namespace

void showDistributionIcon(DistributionDirection direction) {
    const bool exporting = direction == DistributionDirection::Export;
    // An empty answer means that the name is not a built-in style, so it is looked up among the
    // custom ones.
    if (Styles::builtInStyleName(Store::buttonStyleName).empty()) {
        const Styles::ButtonStyleDict* custom = Module1::findButtonStyle(Store::buttonStyleName);
        if (custom != nullptr) {
            showOnBothCanvases(custom->value(exporting ? "export16x16.png" : "import16x16.png"));
        } else {
            // A style no longer loaded: the whole program falls back to
            // "WinXP", as the user's own pick of it in the menu does.
            Store::buttonStyleName = "WinXP";
            Module1::selectPopupRowByText(&PreferencesDialog_ImplicitInstance().ButtonStyleMenu,
                                          "WinXP");
        }
    }
    // Asked again because the fallback may just have changed the style name. It stays empty for a
    // custom style, whose picture is already shown.
    const std::string builtIn = Styles::builtInStyleName(Store::buttonStyleName);
    if (!builtIn.empty())
        showOnBothCanvases(
            PictureItems::styleItem(exporting ? "exporticon" : "importicon", builtIn));
    MainWindow_ImplicitInstance().ImportExportIconTimer.setMode(fw::Timer::Mode::Single);
}

}  // namespace Distribution
