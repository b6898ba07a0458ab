// In a window that shows the menu bar, the bar's keys act whatever control
// has the focus, also the keys a text control takes for its own (Ctrl+A
// selects all, Ctrl+Shift+Z redoes; on Linux desktops a line edit also takes
// Ctrl+E for end of line and Ctrl+U to delete the line). Only the edit
// commands that the focused text control carries out itself leave it the key.
#include <gtest/gtest.h>

#include <QKeySequence>

#include "framework/ui/combo_box.h"
#include "framework/ui/menu.h"
#include "framework/ui/text_area.h"
#include "framework/ui/text_field.h"
#include "framework/ui/window.h"
#include "support/press.h"
#include "support/widget_fixture.h"

namespace {

class FieldsWindow : public fw::ui::Window {
public:
    FieldsWindow() : Window("FieldsWindow") {
        setBounds(100, 100, 300, 200);
        NameField.setBounds(10, 10, 200, 22);
        NotesArea.setBounds(10, 40, 200, 60);
        PlaceCombo.setBounds(10, 110, 200, 22);
    }
    fw::ui::TextField NameField{*this};
    fw::ui::TextArea NotesArea{*this};
    fw::ui::ComboBox PlaceCombo{*this};
};

// The keys of items that are no edit command, each one a text control takes.
constexpr const char* kMenuKeys[] = {"Ctrl+A", "Ctrl+Shift+Z", "Ctrl+E", "Ctrl+U"};

class MenuKeysTest : public testsupport::WidgetTest {
protected:
    void SetUp() override {
        fw::ui::Menu& menu = bar.addMenu("ToolsMenu", "Tools");
        for (const char* key : kMenuKeys) {
            fw::ui::MenuItem& item = menu.addItem(std::string("Tool ") + key, "Tool", key);
            item.Action.bind("Tool.Action", [this, key] { chosen.push_back(key); });
        }
        fw::ui::MenuItem& undo =
            bar.addMenu("EditMenu", "Edit").addItem("EditUndo", "Undo", "Ctrl+Z");
        undo.setTextEditCommand(true);
        undo.Action.bind("EditUndo.Action", [this] { chosen.push_back("Ctrl+Z"); });
    }

    // Types into the control, then presses each key of the menu there.
    template <typename Control>
    void pressMenuKeysIn(fw::ui::Window& window, Control& control, const char* name) {
        for (const char* key : kMenuKeys) {
            SCOPED_TRACE(std::string(name) + " " + key);
            chosen.clear();
            ASSERT_TRUE(testsupport::typeInto(control, "abc"));
            ASSERT_TRUE(testsupport::pressShortcut(window, QKeySequence(key)));
            EXPECT_EQ(chosen, std::vector<std::string>{key});
        }
    }

    fw::ui::MenuBar bar;
    std::vector<std::string> chosen;
};

TEST_F(MenuKeysTest, EveryKeyOfTheBarActsFromEveryTextControlOfItsWindow) {
    FieldsWindow w;
    bar.installIn(w);
    bar.reachFrom(w);
    w.Show();
    pressMenuKeysIn(w, w.NameField, "text field");
    pressMenuKeysIn(w, w.NotesArea, "text area");
    pressMenuKeysIn(w, w.PlaceCombo, "combo box");
}

TEST_F(MenuKeysTest, TheFocusedTextControlKeepsTheKeyOfItsOwnEditCommand) {
    FieldsWindow w;
    bar.installIn(w);
    bar.reachFrom(w);
    w.Show();
    ASSERT_TRUE(testsupport::typeInto(w.NameField, "abc"));
    ASSERT_TRUE(testsupport::pressShortcut(w, QKeySequence("Ctrl+Z")));
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(w.NameField.Text(), "") << "the field undid the typing itself";
}

TEST_F(MenuKeysTest, AWindowWithoutTheBarLeavesItsTextControlsTheirKeys) {
    FieldsWindow w;
    bar.reachFrom(w);
    w.Show();
    ASSERT_TRUE(testsupport::typeInto(w.NameField, "abc"));
    ASSERT_TRUE(testsupport::pressShortcut(w, QKeySequence("Ctrl+A")));
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(w.NameField.lineEdit()->selectedText(), "abc");
}

}  // namespace
