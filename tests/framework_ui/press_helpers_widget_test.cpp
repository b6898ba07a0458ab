// The press helpers refuse what a person could not do (a hidden, disabled,
// covered or misplaced control, a picture button without a picture) and
// otherwise reach the control through real events.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QMenuBar>

#include "delivery/canvas_button.h"
#include "framework/key_state.h"
#include "framework/ui/combo_box.h"
#include "framework/ui/label.h"
#include "framework/ui/list_box.h"
#include "framework/ui/menu.h"
#include "framework/ui/popup_menu.h"
#include "framework/ui/push_button.h"
#include "framework/ui/text_area.h"
#include "framework/ui/text_field.h"
#include "framework/ui/window.h"
#include "support/press.h"
#include "support/widget_fixture.h"

namespace {

using testsupport::chooseMenuItem;
using testsupport::choosePopupRow;
using testsupport::click;
using testsupport::clickPicture;
using testsupport::clickRow;
using testsupport::clickWhite;
using testsupport::doubleClickRow;
using testsupport::pressKey;
using testsupport::pressShortcut;
using testsupport::replaceText;
using testsupport::typeInto;

// Holds one control for each reason a press can be refused, and one of each kind that can be used.
// The handlers append to a shared log, which shows what ran and in what order; an empty log shows
// that a refused press ran nothing.
class PanelWindow : public fw::ui::Window {
public:
    PanelWindow() : Window("PanelWindow") {
        setBounds(100, 100, 400, 300);
        OKButton.setBounds(300, 260, 80, 25);
        HiddenButton.setBounds(10, 10, 80, 25);
        HiddenButton.setVisible(false);
        DisabledButton.setBounds(10, 40, 80, 25);
        DisabledButton.setEnabled(false);
        CoveredButton.setBounds(10, 70, 80, 25);
        CoverText.setBounds(0, 60, 120, 45);  // made later, so drawn above
        // The button spans 390 to 470 in a window 400 wide, so only its first 10 pixels lie in the
        // content area and its middle does not.
        OutsideButton.setBounds(390, 200, 80, 25);
        LockButton.setBounds(200, 10, 20, 20);
        NameField.setBounds(10, 120, 150, 22);
        NotesField.setBounds(10, 150, 150, 40);
        SortMenu.setBounds(200, 120, 120, 22);
        // The rows of all three lists are added before the Change handlers are connected below, so
        // filling the lists cannot write to the log.
        for (const char* row : {"Name", "Date", "Category"})
            SortMenu.AddRow(row);
        CategoryCombo.setBounds(200, 150, 120, 22);
        for (const char* row : {"Work", "Home"})
            CategoryCombo.AddRow(row);
        ServiceList.setBounds(10, 200, 150, 90);
        for (const char* row : {"Bank", "Mail", "Shop"})
            ServiceList.AddRow(row);
        CX_HANDLE(OKButton, Action);
        CX_HANDLE(HiddenButton, Action);
        CX_HANDLE(DisabledButton, Action);
        CX_HANDLE(CoveredButton, Action);
        CX_HANDLE(OutsideButton, Action);
        // The picture button needs all three: the two mouse handlers pass the press on to the
        // button's own picture methods, and Action is what a completed press runs.
        CX_HANDLE(LockButton, MouseDown);
        CX_HANDLE(LockButton, MouseUp);
        CX_HANDLE(LockButton, Action);
        CX_HANDLE(SortMenu, Change);
        CX_HANDLE(CategoryCombo, Change);
        CX_HANDLE(ServiceList, Change);
        CX_HANDLE(ServiceList, DoubleClick);
        // Connects _FileQuit_Action to the menu item named FileQuit, which exists only in the
        // tests that install a menu bar.
        CX_MENU_HANDLER(FileQuit);
    }
    void OKButton_Action() {
        log.push_back("OK");
        // Read inside the action because the modifier is down only while the press lasts; after
        // it, shiftKey is false again.
        shiftHeld = fw::shiftKey();
    }
    void HiddenButton_Action() { log.push_back("hidden"); }
    void DisabledButton_Action() { log.push_back("disabled"); }
    void CoveredButton_Action() { log.push_back("covered"); }
    void OutsideButton_Action() { log.push_back("outside"); }
    // The picture method's answer is returned as the answer to the press, so the button itself
    // decides whether the point counts as a hit.
    bool LockButton_MouseDown(int x, int y) { return LockButton.setButtonDownPict(x, y); }
    void LockButton_MouseUp(int x, int y) { LockButton.setButtonUpPict(x, y); }
    void LockButton_Action() {
        log.push_back("lock");
        shiftHeld = fw::shiftKey();
    }
    void SortMenu_Change() { log.push_back("sort " + SortMenu.Text()); }
    void CategoryCombo_Change() { log.push_back("category " + CategoryCombo.Text()); }
    void ServiceList_Change() { log.push_back("row " + std::to_string(ServiceList.ListIndex())); }
    void ServiceList_DoubleClick() { log.push_back("double"); }
    bool _FileQuit_Action() {
        log.push_back("quit");
        return true;
    }

    fw::ui::PushButton OKButton{*this, "OK"};
    fw::ui::PushButton HiddenButton{*this, "Hidden"};
    fw::ui::PushButton DisabledButton{*this, "Disabled"};
    fw::ui::PushButton CoveredButton{*this, "Covered"};
    // Must stay declared after CoveredButton: members are built in this order, and a later sibling
    // lies on top. Its area, 0 to 120 by 60 to 105, covers the whole button at 10 to 90 by 70 to
    // 95.
    fw::ui::Label CoverText{*this, "over the button"};
    fw::ui::PushButton OutsideButton{*this, "Outside"};
    CanvasButtonClass LockButton{*this};
    fw::ui::TextField NameField{*this};
    fw::ui::TextArea NotesField{*this};
    fw::ui::PopupMenu SortMenu{*this};
    fw::ui::ComboBox CategoryCombo{*this};
    fw::ui::ListBox ServiceList{*this};
    std::vector<std::string> log;
    bool shiftHeld = false;
};

// A 20 by 20 picture, white but for a black square in its middle.
fw::Picture squarePicture() {
    // The square fills pixels 6 to 13 both ways and leaves a white border on every side, so the
    // picture offers both a drawn pixel and a white one to press.
    fw::Picture picture(20, 20, 32);
    picture.fillRect(6, 6, 8, 8, fw::kBlack);
    return picture;
}

class PressHelpersTest : public testsupport::WidgetTest {
protected:
    void SetUp() override {
        w.LockButton.ButtonUpPict = squarePicture();
        w.LockButton.ButtonDownPict = squarePicture();
        // The backdrop is what the canvas shows and where the press helpers look for drawn pixels,
        // so it has to be set as well as the up and down pictures.
        w.LockButton.setBackdrop(w.LockButton.ButtonUpPict);
        w.Show();
    }
    PanelWindow w;
};

TEST_F(PressHelpersTest, AShownEnabledButtonRunsItsActionWithTheKeysHeld) {
    EXPECT_TRUE(click(w.OKButton));
    EXPECT_FALSE(w.shiftHeld);
    EXPECT_TRUE(click(w.OKButton, Qt::ShiftModifier));
    EXPECT_TRUE(w.shiftHeld);
    EXPECT_FALSE(fw::shiftKey()) << "the key is let go after the press";
    // From here the test itself holds Shift through the fixture's key state. The next click passes
    // no modifier, so a true shiftHeld shows the helper did not clear the held key. The flag is
    // reset first, since the earlier click left it true.
    keys.held.shift = true;
    w.shiftHeld = false;
    EXPECT_TRUE(click(w.OKButton)) << "a key the test holds stays held";
    EXPECT_TRUE(w.shiftHeld);
    EXPECT_EQ(w.log, (std::vector<std::string>{"OK", "OK", "OK"}));
}

TEST_F(PressHelpersTest, WhatAPersonCannotPressFailsAndRunsNothing) {
    // Each refusal is a nonfatal test failure, which this macro catches and matches by part of its
    // text. The text names window and control, so a failing script shows which press was
    // impossible.
    EXPECT_NONFATAL_FAILURE(click(w.HiddenButton), "PanelWindow.HiddenButton: it is not shown");
    EXPECT_NONFATAL_FAILURE(click(w.DisabledButton), "PanelWindow.DisabledButton: it is disabled");
    EXPECT_NONFATAL_FAILURE(click(w.CoveredButton), "PanelWindow.CoveredButton: it is covered");
    EXPECT_NONFATAL_FAILURE(click(w.OutsideButton), "outside its window's content area");
    // Even the button that is otherwise fine is refused once its window is hidden.
    w.Hide();
    EXPECT_NONFATAL_FAILURE(click(w.OKButton), "is not shown");
    EXPECT_TRUE(w.log.empty());
}

TEST_F(PressHelpersTest, APictureButtonActsOnItsDrawnPixelsOnly) {
    EXPECT_TRUE(clickPicture(w.LockButton, Qt::ShiftModifier));
    EXPECT_TRUE(w.shiftHeld);
    // A press on white is delivered and so returns true, but it runs no action: the log still
    // holds only the one "lock" from the press before.
    EXPECT_TRUE(clickWhite(w.LockButton));
    EXPECT_EQ(w.log, (std::vector<std::string>{"lock"}));
}

TEST_F(PressHelpersTest, APictureButtonWithoutAPictureCannotBePressed) {
    // Each case pairs a backdrop with the reason expected for it. Only the backdrop is replaced;
    // the up and down pictures keep their square, which shows that they are not what the helper
    // examines.
    const struct {
        const char* name;
        fw::Picture picture;
        const char* failure;
    } cases[] = {
        {"none", fw::Picture(), "it shows no picture"},
        {"white", fw::Picture(20, 20, 32), "its picture has no drawn pixel"},
        {"transparent", fw::Picture(20, 20, 0), "its picture has no drawn pixel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w.LockButton.setBackdrop(c.picture);
        EXPECT_NONFATAL_FAILURE(clickPicture(w.LockButton), c.failure);
    }
    // Drawn only where the canvas does not reach.
    fw::Picture beyond(40, 40, 32);
    // The square covers 30 to 34 both ways, but the canvas is only 20 x 20. The picture does have
    // drawn pixels, yet none that a person could reach.
    beyond.fillRect(30, 30, 5, 5, fw::kBlack);
    w.LockButton.setBackdrop(beyond);
    EXPECT_NONFATAL_FAILURE(clickPicture(w.LockButton), "its picture has no drawn pixel");
    // Puts a good picture back first, so that being hidden is the only reason left for the
    // refusal.
    w.LockButton.setBackdrop(squarePicture());
    w.LockButton.setVisible(false);
    EXPECT_NONFATAL_FAILURE(clickPicture(w.LockButton), "PanelWindow.LockButton: it is not shown");
    EXPECT_TRUE(w.log.empty());
}

TEST_F(PressHelpersTest, TypingGoesIntoTheFieldsAfterWhatTheyHold) {
    w.NameField.setText("ab");
    // Typing goes on after the existing text, so "ab" becomes "abcé"; the accented letter checks
    // that input is not limited to ASCII. replaceText, in contrast, drops what was there.
    EXPECT_TRUE(typeInto(w.NameField, "cé"));
    EXPECT_EQ(w.NameField.Text(), "abcé");
    EXPECT_TRUE(replaceText(w.NameField, "new"));
    EXPECT_EQ(w.NameField.Text(), "new");
    // A carriage return is typed as a line break and read back as a carriage return.
    EXPECT_TRUE(typeInto(w.NotesField, "one\rtwo"));
    EXPECT_EQ(w.NotesField.Text(), "one\rtwo");
    // "Wo" is the start of the row "Work", but the combo box keeps just what was typed.
    EXPECT_TRUE(typeInto(w.CategoryCombo, "Wo"));
    EXPECT_EQ(w.CategoryCombo.Text(), "Wo");
    w.NameField.setEnabled(false);
    EXPECT_NONFATAL_FAILURE(typeInto(w.NameField, "x"), "PanelWindow");
    // The refused typing left the text of the disabled field as it was.
    EXPECT_EQ(w.NameField.Text(), "new");
}

TEST_F(PressHelpersTest, PopupRowsAreChosenInTheOpenList) {
    // A row can be named by text or by index, counted from zero: "Date" is 1 and index 2 is
    // "Category". Each choice changes the selection, so each logs one Change.
    EXPECT_TRUE(choosePopupRow(w.SortMenu, "Date"));
    EXPECT_EQ(w.SortMenu.ListIndex(), 1);
    EXPECT_TRUE(choosePopupRow(w.SortMenu, 2));
    EXPECT_TRUE(choosePopupRow(w.CategoryCombo, "Home"));
    EXPECT_EQ(w.log, (std::vector<std::string>{"sort Date", "sort Category", "category Home"}));
    EXPECT_NONFATAL_FAILURE(choosePopupRow(w.SortMenu, "Size"), "it has no such row");
    w.SortMenu.setEnabled(false);
    EXPECT_NONFATAL_FAILURE(choosePopupRow(w.SortMenu, "Name"), "it is disabled");
    // Neither failed choice moved the selection: it is still 2, from the last choice that worked.
    EXPECT_EQ(w.SortMenu.ListIndex(), 2);
}

TEST_F(PressHelpersTest, ListRowsAreClickedAndDoubleClicked) {
    EXPECT_TRUE(clickRow(w.ServiceList, 2));
    EXPECT_EQ(w.ServiceList.ListIndex(), 2);
    EXPECT_TRUE(doubleClickRow(w.ServiceList, 1));
    EXPECT_EQ(w.ServiceList.ListIndex(), 1);
    // Searched for instead of comparing the whole log, because the clicks also log the row changes
    // they cause.
    EXPECT_NE(std::find(w.log.begin(), w.log.end(), "double"), w.log.end());
    // The list has three rows, counted from zero, so 3 is the first index past the end.
    EXPECT_NONFATAL_FAILURE(clickRow(w.ServiceList, 3), "it has no such cell");
}

TEST_F(PressHelpersTest, KeysGoToTheFocusedControl) {
    w.OKButton.setDefault(true);
    // Gives the field the focus. Return is then sent to the window and runs the default button,
    // although the focus is in a text field.
    click(w.NameField);
    EXPECT_TRUE(pressKey(w, Qt::Key_Return));
    EXPECT_EQ(w.log, (std::vector<std::string>{"OK"}));
    EXPECT_TRUE(pressKey(w.NameField, Qt::Key_X));
    // Just "x": the Return pressed before it left nothing in the field.
    EXPECT_EQ(w.NameField.Text(), "x");
}

// Adds a menu bar to the shown panel with three kinds of item: Quit, handled by the window;
// Restore, inside a submenu, with an action of its own; and Close, which cannot be chosen.
class PressMenuTest : public PressHelpersTest {
protected:
    void SetUp() override {
        // This override replaces the base SetUp, so it has to call it; otherwise the button
        // pictures would not be set and the window would not be shown.
        PressHelpersTest::SetUp();
        fw::ui::Menu& file = bar.addMenu("FileMenu", "&File");
        file.addItem("FileQuit", "&Quit", "Ctrl+Q");
        fw::ui::Menu& backup = file.addSubmenu("BackupMenu", "Backup");
        fw::ui::MenuItem& restore = backup.addItem("BackupRestore", "Restore...");
        restore.Action.bind("Restore.Action", [this] { w.log.push_back("restore"); });
        fw::ui::MenuItem& close = file.addItem("FileClose", "Close");
        // With automatic enabling off and no handler, the item stays disabled, which the refusal
        // test relies on.
        close.setAutoEnable(false);
        bar.installIn(w);
    }
    // Declared in the derived fixture, so it is destroyed before w, the window it is installed in.
    fw::ui::MenuBar bar;
};

TEST_F(PressMenuTest, ItemsAreChosenThroughTheOpenMenu) {
    // Items are found by their label without the ampersand: "&File" is chosen as "File".
    EXPECT_TRUE(chooseMenuItem(w, "File", "Quit"));
    // The list form walks down one menu for each entry, here through the Backup submenu to its
    // item.
    EXPECT_TRUE(chooseMenuItem(w, {"File", "Backup", "Restore..."}));
    EXPECT_TRUE(pressShortcut(w, QKeySequence("Ctrl+Q")));
    EXPECT_EQ(w.log, (std::vector<std::string>{"quit", "restore", "quit"}));
    EXPECT_FALSE(w.menuBar()->activeAction()) << "every menu closed";
}

TEST_F(PressMenuTest, MissingOrDisabledItemsCannotBeChosen) {
    // The three calls fail at different steps: the item is there but disabled, the menu is there
    // but lacks the item, and the bar lacks the menu.
    EXPECT_NONFATAL_FAILURE(chooseMenuItem(w, "File", "Close"), "\"Close\" is disabled");
    EXPECT_NONFATAL_FAILURE(chooseMenuItem(w, "File", "Print"), "the menu has no \"Print\"");
    EXPECT_NONFATAL_FAILURE(chooseMenuItem(w, "Edit", "Undo"), "the menu bar has no \"Edit\"");
    EXPECT_TRUE(w.log.empty());
}

class ModalPanel : public fw::ui::Window {
public:
    ModalPanel() : Window("ModalPanel") {
        setBounds(50, 50, 200, 100);
        DoneButton.setBounds(100, 60, 80, 25);
        CX_HANDLE(DoneButton, Action);
    }
    // Hiding ends the modal run. An answer that left the window shown would be reported as a
    // failure.
    void DoneButton_Action() { Hide(); }
    fw::ui::PushButton DoneButton{*this, "Done"};
};

TEST_F(PressHelpersTest, AScriptedModalWindowIsShownWhileItsAnswerPresses) {
    ModalPanel modal;
    dialogs.onModal<ModalPanel>([](ModalPanel& m) {
        EXPECT_TRUE(m.isVisible());
        // The click helper refuses a control that is not shown, so its success here proves the
        // window was really on screen while the answer ran.
        EXPECT_TRUE(click(m.DoneButton));
    });
    modal.ShowModal();
    EXPECT_FALSE(modal.isVisible());
}

}  // namespace
