// Return presses only the designed Default button, whatever has the focus;
// Escape presses the Cancel button and does nothing in a window without one.
#include <gtest/gtest.h>

#include <QTest>

#include "framework/ui/push_button.h"
#include "framework/ui/text_field.h"
#include "framework/ui/window.h"
#include "support/widget_fixture.h"

namespace {

// Drives a small form with simulated key presses and checks which button answers Return, Enter and
// Escape. Each button's handler appends its name to one list, so a test sees which button acted
// and also how often. The fixture shows the window before each test; the tests then send keys to
// the focused control's Qt widget and compare the list.
class FormWindow : public fw::ui::Window {
public:
    FormWindow() : Window("FormWindow") {
        SaveButton.setDefault(true);
        CX_HANDLE(SaveButton, Action);
        CX_HANDLE(OtherButton, Action);
        CX_HANDLE(CancelButton, Action);
        CX_HANDLE(NameField, KeyDown);
        OtherButton.setTop(40);
        NameField.setTop(80);
    }
    void SaveButton_Action() { pressed.push_back("Save"); }
    void OtherButton_Action() { pressed.push_back("Other"); }
    void CancelButton_Action() { pressed.push_back("Cancel"); }
    // Returns true, which takes the key, only for Return and only while swallowReturn is set.
    // Other keys, and Return by default, go on their usual way.
    bool NameField_KeyDown(const std::string& key) { return key == "\r" && swallowReturn; }

    // The controls are members built after the Window base and before the constructor body, so
    // they can take *this as their parent and the body can already set them up.
    fw::ui::PushButton SaveButton{*this, "Save"};
    fw::ui::PushButton OtherButton{*this, "Other"};
    fw::ui::PushButton CancelButton{*this, "Cancel"};
    fw::ui::TextField NameField{*this};
    std::vector<std::string> pressed;
    bool swallowReturn = false;
};

class KeysTest : public testsupport::WidgetTest {
protected:
    void SetUp() override { window.Show(); }
    FormWindow window;
};

TEST_F(KeysTest, ReturnPressesOnlyTheDefaultButtonWhateverHasTheFocus) {
    // The Default button is in the list too: with the focus on it, Return must still press it once
    // and not twice, which comparing the whole list would reveal.
    for (QWidget* focused :
         {window.OtherButton.widget(), window.NameField.widget(), window.SaveButton.widget()}) {
        // Without this the second round would find "Save" twice and fail.
        window.pressed.clear();
        QTest::keyClick(focused, Qt::Key_Return);
        EXPECT_EQ(window.pressed, std::vector<std::string>{"Save"});
    }
    window.pressed.clear();
    // Qt reports the keypad's Enter as a key of its own, apart from Return, so it needs its own
    // check.
    QTest::keyClick(window.OtherButton.widget(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(window.pressed, std::vector<std::string>{"Save"});
}

TEST_F(KeysTest, ReturnTakenByTheFieldsKeyDownPressesNothing) {
    window.swallowReturn = true;
    QTest::keyClick(window.NameField.widget(), Qt::Key_Return);
    EXPECT_TRUE(window.pressed.empty());
}

TEST_F(KeysTest, DisabledDefaultButtonIsNotPressed) {
    window.SaveButton.setEnabled(false);
    // The focus is on another, enabled button, so an empty list also shows that Return does not
    // fall back to the focused one.
    QTest::keyClick(window.OtherButton.widget(), Qt::Key_Return);
    EXPECT_TRUE(window.pressed.empty());
}

TEST_F(KeysTest, EscapeDoesNothingWithoutACancelButton) {
    // The form has a button with the caption "Cancel", but setCancel has not been called on it.
    // The caption alone gives it no key, and the window stays open.
    QTest::keyClick(window.NameField.widget(), Qt::Key_Escape);
    EXPECT_TRUE(window.pressed.empty());
    EXPECT_TRUE(window.isVisible());
}

TEST_F(KeysTest, EscapePressesTheCancelButton) {
    window.CancelButton.setCancel(true);
    QTest::keyClick(window.NameField.widget(), Qt::Key_Escape);
    EXPECT_EQ(window.pressed, std::vector<std::string>{"Cancel"});
}

TEST_F(KeysTest, ButtonsAreNotAutoDefault) {
    // In Qt an autoDefault button can answer Return when it has the focus, which would break the
    // rule that only the designed Default button does.
    EXPECT_FALSE(window.OtherButton.button()->autoDefault());
    EXPECT_TRUE(window.SaveButton.Default());
    // Setting a second Default button clears the first, so Return now moves from Save to Other.
    window.OtherButton.setDefault(true);
    EXPECT_FALSE(window.SaveButton.Default()) << "one Default button per window";
    QTest::keyClick(window.NameField.widget(), Qt::Key_Return);
    EXPECT_EQ(window.pressed, std::vector<std::string>{"Other"});
}

}  // namespace
