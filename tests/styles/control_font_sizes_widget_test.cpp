// The start-up's text sizes: the twelve designed controls of the main,
// floater and general message windows at 12, on windows not shown yet; the
// general message window is made but stays hidden; a second run changes
// nothing.
#include <gtest/gtest.h>

#include "app/start_up_looks.h"
#include "delivery/floater_window.h"
#include "framework/ui/window.h"
#include "mainwindow/main_window.h"
#include "misc/general_message_dialog.h"
#include "styles/button_styles.h"
#include "support/widget_fixture.h"

namespace {

using ControlFontSizesTest = testsupport::WidgetTest;

std::vector<const fw::ui::Control*> twelveControls() {
    const MainWindow& main = MainWindow_ImplicitInstance();
    const FloaterWindow& floater = FloaterWindow_ImplicitInstance();
    const GeneralMessageDialog& message = GeneralMessageDialog_ImplicitInstance();
    return {&main.VersionText,       &main.UsernameTitleText, &main.UsernameText,
            &main.PasswordTitleText, &main.PasswordText,      &main.HelpText,
            &main.CategoryPopupMenu, &main.ServiceMenu,       &floater.CategoryPopupMenu,
            &floater.ServiceMenu,    &message.MessageText,    &message.OKButton};
}

TEST_F(ControlFontSizesTest, TwelveControlsAtTwelveAndTheMessageWindowHidden) {
    MainWindow_ImplicitInstance();
    FloaterWindow_ImplicitInstance();
    Module1::setControlFontSizes();
    for (const fw::ui::Control* control : twelveControls()) {
        EXPECT_EQ(control->TextSize(), 12);
        EXPECT_EQ(control->widget()->font().pixelSize(), 12);
    }
    EXPECT_FALSE(GeneralMessageDialog_ImplicitInstance().Visible());

    const size_t windows = fw::ui::allWindows().size();
    Module1::setControlFontSizes();
    EXPECT_EQ(fw::ui::allWindows().size(), windows) << "no further window";
    for (const fw::ui::Control* control : twelveControls())
        EXPECT_EQ(control->TextSize(), 12);
}

}  // namespace
