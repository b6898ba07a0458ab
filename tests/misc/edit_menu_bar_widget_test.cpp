// The dialogs' Edit menu bar: one shared instance with Cut, Copy, Paste and
// Clear acting on the focused field; as this build has it (the switch off),
// the add/edit window and the clue editor make none.
#include "misc/edit_menu_bar.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include "editing/add_service_dialog.h"
#include "framework/ui/text_field.h"
#include "framework/ui/window.h"
#include "login/master_recovery_entry_dialog.h"
#include "support/press.h"
#include "support/widget_fixture.h"

namespace {

// A window with two like fields, so a test can show that a command changes the focused field and
// leaves the other alone.
class FieldWindow : public fw::ui::Window {
public:
    FieldWindow() : Window("FieldWindow") {
        setBounds(100, 100, 300, 100);
        Field.setBounds(20, 20, 200, 22);
        Other.setBounds(20, 50, 200, 22);
    }
    // Each field is given its window as it is made. The base class is complete by then, and both
    // fields exist before the constructor's body sets their bounds.
    fw::ui::TextField Field{*this};
    fw::ui::TextField Other{*this};
};

class EditMenuBarTest : public testsupport::WidgetTest {
protected:
    // The bar is shared by the whole process, so each test lets it go. Otherwise the checks on
    // whether a bar exists would depend on which test ran before.
    void TearDown() override {
        WidgetTest::TearDown();
        EditMenuBar_Release();
    }
};

TEST_F(EditMenuBarTest, OneInstanceWithItsItems) {
    // Has to come first, since the accessor on the next line makes the bar.
    EXPECT_FALSE(EditMenuBar_Exists());
    EditMenuBar& bar = EditMenuBar_ImplicitInstance();
    EXPECT_EQ(&EditMenuBar_ImplicitInstance(), &bar);
    fw::ui::Menu* edit = bar.findMenu("EditMenu");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->qmenu()->title().toStdString(), "&Edit");
    struct Item {
        const char* name;
        const char* text;
        QKeySequence keys;
    };
    const Item items[] = {{"EditCut", "Cu&t", QKeySequence("Ctrl+X")},
                          {"EditCopy", "&Copy", QKeySequence("Ctrl+C")},
                          {"EditPaste", "&Paste", QKeySequence("Ctrl+V")},
                          {"EditClear", "Clear", QKeySequence()}};
    // An ASSERT, because the loop indexes the actions from 0 to 3 and a shorter list would be read
    // past its end.
    ASSERT_EQ(edit->qmenu()->actions().size(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(items[i].name);
        fw::ui::MenuItem* item = bar.findItem(items[i].name);
        ASSERT_NE(item, nullptr);
        // Comparing by position checks the order of the items as well as their presence.
        EXPECT_EQ(edit->qmenu()->actions()[i], item->action());
        EXPECT_EQ(item->action()->text().toStdString(), items[i].text);
        EXPECT_EQ(item->action()->shortcut(), items[i].keys);
        EXPECT_TRUE(item->AutoEnable());
    }
}

TEST_F(EditMenuBarTest, ItsItemsActOnTheFocusedField) {
    FieldWindow w;
    EditMenuBar_ImplicitInstance().installIn(w);
    w.open();
    w.Show();
    // Qt gives a widget the keyboard focus only in the active window, so setFocus() below needs
    // this.
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(testsupport::typeInto(w.Field, "hello world"));
    w.Field.widget()->setFocus();
    // Selects the first five characters, "hello". The cast relies on the field's widget being a
    // QLineEdit.
    static_cast<QLineEdit*>(w.Field.widget())->setSelection(0, 5);

    ASSERT_TRUE(testsupport::chooseMenuItem(w, "Edit", "Copy"));
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "hello");
    // Copy left the selection standing, so Clear removes "hello" and leaves " world" with its
    // leading space.
    ASSERT_TRUE(testsupport::chooseMenuItem(w, "Edit", "Clear"));
    EXPECT_EQ(w.Field.Text(), " world");
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "hello")
        << "Clear copies nothing";
    // Six characters, the space and "world", are the whole text, so Cut empties the field. Paste
    // then brings back " world" and not "hello", which shows that Cut replaced the clipboard.
    static_cast<QLineEdit*>(w.Field.widget())->setSelection(0, 6);
    ASSERT_TRUE(testsupport::chooseMenuItem(w, "Edit", "Cut"));
    EXPECT_EQ(w.Field.Text(), "");
    ASSERT_TRUE(testsupport::chooseMenuItem(w, "Edit", "Paste"));
    EXPECT_EQ(w.Field.Text(), " world");

    // The shortcuts, with the focus in the other field.
    w.Other.widget()->setFocus();
    // The clipboard still holds " world". It must reach the other field only; the first has the
    // same text from before and would read " world world" had it taken the paste too.
    ASSERT_TRUE(testsupport::pressShortcut(w, QKeySequence("Ctrl+V")));
    EXPECT_EQ(w.Other.Text(), " world");
    EXPECT_EQ(w.Field.Text(), " world");
    // Nothing selected: Cut, Copy and Clear cannot act.
    EXPECT_NONFATAL_FAILURE(testsupport::chooseMenuItem(w, "Edit", "Cut"), "is disabled");
}

TEST_F(EditMenuBarTest, AsThisBuildHasItTheDialogsMakeNone) {
    AddServiceDialog& add = AddServiceDialog_ImplicitInstance();
    add.Show();
    MasterRecoveryEntryDialog& clues = MasterRecoveryEntryDialog_ImplicitInstance();
    clues.Show();
    // Compared with the switch itself instead of a plain false, so the test holds the dialogs to
    // whatever the switch says. Both are shown first, to give each the chance to make a bar.
    EXPECT_EQ(EditMenuBar_Exists(), Misc::dialogsInstallEditMenuBar());
}

}  // namespace
