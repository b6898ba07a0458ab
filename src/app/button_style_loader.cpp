// The start-up's reading of the custom styles, with their report lines sent
// to the activity monitor and their names added to the style menu.
#include "app/monitor_dialog.h"
#include "app/start_up_looks.h"
#include "util/shell_state.h"
#include "framework/event_loop.h"
#include "prefs/preferences_dialog.h"
#include "styles/button_style_reader.h"
#include "styles/button_styles.h"

namespace Module1 {

void loadButtonStyles() {
    Styles::readButtonStyles(App::buttonSetsFolder, [](const std::string& line) {
        MonitorDialog_ImplicitInstance().WriteMessage(true, line);
    });
    // Without a custom style the preferences window is not made here.
    if (Styles::buttonStyleNames.empty()) return;
    fw::ui::PopupMenu& menu = PreferencesDialog_ImplicitInstance().ButtonStyleMenu;
    for (const std::string& name : Styles::buttonStyleNames) {
        fw::yieldToEventLoop();
        menu.AddRow(name);
    }
}

}  // namespace Module1
