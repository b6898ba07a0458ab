// The add/edit service window as designed: made hidden and kept, in add mode,
// with the label menus' rows, the field limits and the subcategory boxes
// hidden.
#include "editing/add_service_dialog.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <iterator>
#include <string>
#include <vector>

#include "support/widget_fixture.h"

namespace {

// Reads the rows by index into a plain vector, so that a test can compare a whole menu, order
// included, in one expectation and have a failure print all the texts.
std::vector<std::string> rows(const fw::ui::PopupMenu& popup) {
    std::vector<std::string> texts;
    for (int i = 0; i < popup.ListCount(); ++i)
        texts.push_back(popup.List(i));
    return texts;
}

using AddServiceDesignTest = testsupport::WidgetTest;

TEST_F(AddServiceDesignTest, MadeHiddenKeptAndFixedInSize) {
    AddServiceDialog& w = AddServiceDialog_ImplicitInstance();
    EXPECT_FALSE(w.Visible());
    EXPECT_EQ(w.Title(), "");
    EXPECT_EQ(w.Width(), 616);
    EXPECT_EQ(w.Height(), 340);
    // Equal smallest and largest sizes leave the user no room to resize the window.
    EXPECT_EQ(w.minimumSize(), w.maximumSize());

    w.Show();
    EXPECT_TRUE(w.Close());
    // Comparing addresses shows that closing left the same object in place: a window made anew
    // would normally lie elsewhere, and its fields would start afresh.
    EXPECT_EQ(&AddServiceDialog_ImplicitInstance(), &w) << "hidden after each use, never ended";
}

TEST_F(AddServiceDesignTest, FreshWindowIsInAddModeWithTheFirstLabelsChosen) {
    AddServiceDialog& w = AddServiceDialog_ImplicitInstance();
    EXPECT_EQ(w.SaveButton.Caption(), "Save");
    EXPECT_EQ(w.CancelButton.Caption(), "Cancel");
    EXPECT_EQ(w.defaultButton(), nullptr) << "Return presses no button";
    EXPECT_EQ(w.cancelButton(), nullptr) << "Escape presses no button";
    EXPECT_EQ(rows(w.UsernameTypeMenu),
              (std::vector<std::string>{"Username:", "Name:", "Account No:", "Access No:"}));
    EXPECT_EQ(
        rows(w.PasswordTypeMenu),
        (std::vector<std::string>{"Password:", "Serial No:", "Runtime Key:", "PIN:", "Code:"}));
    EXPECT_EQ(w.UsernameTypeMenu.Text(), "Username:");
    EXPECT_EQ(w.PasswordTypeMenu.Text(), "Password:");
    EXPECT_EQ(w.LastModifiedText.Text(), "Last Modified:");
    EXPECT_EQ(w.HelpText.Text(), "");
    EXPECT_FALSE(w.TextclipCheckBox.Value());
    EXPECT_EQ(w.TextclipCheckBox.Caption(), "Textclip");
    EXPECT_EQ(w.ServiceCategoryComboBox.ListCount(), 0);
    // The password is masked from the start, which goes with the timer below being off: it has a
    // period already but runs only while the password is displayed.
    EXPECT_EQ(w.PasswordField.lineEdit()->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(w.DisplayPasswordTimer.enabled());
    EXPECT_EQ(w.DisplayPasswordTimer.period(), 15000);
    EXPECT_EQ(w.TextclipCheckBox.Left(), 356);
    EXPECT_EQ(w.NotesField.Left(), 358);
    EXPECT_EQ(w.NotesField.Width(), 240);
}

TEST_F(AddServiceDesignTest, OnlyTheSubcategoryBoxesAndTheMirrorPopupAreHidden) {
    AddServiceDialog& w = AddServiceDialog_ImplicitInstance();
    EXPECT_FALSE(w.CategoryMSBSubComboBox.Visible());
    EXPECT_FALSE(w.CategoryLSBSubComboBox.Visible());
    EXPECT_FALSE(w.ServiceCategoryPopupMenu.Visible());
    // The controls have different types, so the list holds pointers to their common base class,
    // which is all that the two checks need.
    const fw::ui::Control* shownControls[] = {&w.ServiceNameField,    &w.UsernameField,
                                              &w.PasswordField,       &w.WebAddressField,
                                              &w.NotesField,          &w.ServiceCategoryComboBox,
                                              &w.TextclipCheckBox,    &w.DisplayPasswordButton,
                                              &w.GenerateRandomButton};
    for (const fw::ui::Control* shown : shownControls) {
        EXPECT_TRUE(shown->Visible());
        EXPECT_TRUE(shown->Enabled());
    }
}

// Types one key more than each field takes and expects the surplus key to be dropped, not an
// earlier one. For the service name, 61 keys go in and 60 characters stay.
TEST_F(AddServiceDesignTest, FieldsRefuseTypingBeyondTheirLimits) {
    AddServiceDialog& w = AddServiceDialog_ImplicitInstance();
    w.Show();
    const struct {
        const char* name;
        fw::ui::TextField& field;
        int limit;
    } fields[] = {{"ServiceNameField", w.ServiceNameField, 60},
                  {"UsernameField", w.UsernameField, 100},
                  {"PasswordField", w.PasswordField, 1000},
                  {"WebAddressField", w.WebAddressField, 500}};
    // The key cut at the limit is told (add_service_fields_widget_test.cpp
    // has the texts).
    dialogs.allowAnyMessages();
    // The fields are typed into one after another without running the event loop by hand, so the
    // messages about the cuts are counted together at the end.
    for (const auto& f : fields) {
        QTest::keyClicks(f.field.widget(), QString(f.limit + 1, u'x'));
        EXPECT_EQ(f.field.Text(), std::string(f.limit, 'x')) << f.name;
    }
    // The notes are filled to their limit of 5000 in one call instead of by 5000 key presses; only
    // the key after that is typed. The cursor goes to the end first, so that the key would be
    // appended if it were let in.
    w.NotesField.setText(std::string(5000, 'n'));
    w.NotesField.edit()->moveCursor(QTextCursor::End);
    QTest::keyClick(w.NotesField.widget(), Qt::Key_X);
    EXPECT_EQ(w.NotesField.Text(), std::string(5000, 'n'));
    // Pending events are run before the count, since the messages about cut text are delivered
    // from the event loop. Four fields and the notes give 4 + 1 = 5 messages, one for each cut.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.messages().size(), std::size(fields) + 1);
}

}  // namespace
