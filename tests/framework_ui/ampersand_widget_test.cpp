// Labels and popup rows store "&&" for one "&" and show one; push buttons
// and menu items take a single "&" as the mnemonic, as Qt does.
#include <gtest/gtest.h>

#include "framework/ui/label.h"
#include "framework/ui/popup_menu.h"
#include "framework/ui/push_button.h"
#include "framework/ui/window.h"
#include "support/widget_fixture.h"

namespace {

class ServiceWindow : public fw::ui::Window {
public:
    ServiceWindow() : Window("ServiceWindow") {}
    fw::ui::Label UsernameText{*this};
    fw::ui::PopupMenu ServiceMenu{*this};
    fw::ui::PushButton SaveButton{*this, "&Save"};
};

using AmpersandTest = testsupport::WidgetTest;

TEST_F(AmpersandTest, LabelShowsOneAmpersandAndKeepsTheStoredText) {
    ServiceWindow window;
    struct Case {
        std::string stored;
        QString shown;
    };
    for (const Case& c : {Case{"R&&D", "R&D"}, Case{"&Name:", "Name:"}, Case{"A&&&&B", "A&&B"},
                          Case{"plain", "plain"}, Case{"end&", "end&"}}) {
        window.UsernameText.setText(c.stored);
        EXPECT_EQ(window.UsernameText.label()->text(), c.shown) << c.stored;
        EXPECT_EQ(window.UsernameText.Text(), c.stored);
    }
}

TEST_F(AmpersandTest, PopupRowShowsOneAmpersandAndKeepsTheStoredText) {
    ServiceWindow window;
    window.ServiceMenu.AddRow("R&&D");
    window.ServiceMenu.setListIndex(0);
    EXPECT_EQ(window.ServiceMenu.combo()->currentText(), QString("R&D"));
    EXPECT_EQ(window.ServiceMenu.Text(), "R&&D");
    EXPECT_EQ(window.ServiceMenu.List(0), "R&&D");
}

TEST_F(AmpersandTest, ButtonCaptionKeepsItsMnemonicMarker) {
    // Qt buttons take "&" as the mnemonic and show "&&" as one "&", as the
    // framework's did: the caption goes to Qt unchanged.
    ServiceWindow window;
    EXPECT_EQ(window.SaveButton.button()->text(), QString("&Save"));
    window.SaveButton.setCaption("R&&D");
    EXPECT_EQ(window.SaveButton.button()->text(), QString("R&&D"));
}

}  // namespace
