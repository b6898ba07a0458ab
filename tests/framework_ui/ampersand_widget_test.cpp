// Labels store "&&" for one "&" and show one; popup rows show their text as
// given; push buttons and menu items take a single "&" as the mnemonic, as Qt
// does.
#include <gtest/gtest.h>

#include "framework/ui/label.h"
#include "framework/ui/popup_menu.h"
#include "framework/ui/push_button.h"
#include "framework/ui/qt_text.h"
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

TEST_F(AmpersandTest, PopupRowShowsItsTextAsGiven) {
    // Popup rows hold names the user typed; a popup row has no mnemonic.
    ServiceWindow window;
    for (const std::string text : {"R&D", "Essen & Trinken", "&&x", "a&"}) {
        window.ServiceMenu.AddRow(text);
        window.ServiceMenu.setListIndex(window.ServiceMenu.ListCount() - 1);
        EXPECT_EQ(fw::ui::fromQt(window.ServiceMenu.combo()->currentText()), text);
        EXPECT_EQ(window.ServiceMenu.Text(), text);
    }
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
