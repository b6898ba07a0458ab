// The add/edit window's field behaviour: key filters, the password display,
// the text-clip layout, the subcategory lists and the generator.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editing/add_service_dialog.h"
#include "mainwindow/context_menu.h"
#include "store/preferences_state.h"
#include "store/service_store.h"
#include "store/store_state.h"
#include "support/picture_buttons.h"
#include "support/press.h"
#include "support/widget_fixture.h"

namespace {

// Gives the rows in their shown order, which the subcategory test compares as well as the texts.
std::vector<std::string> rows(const fw::ui::ComboBox& box) {
    std::vector<std::string> texts;
    for (int i = 0; i < box.ListCount(); ++i)
        texts.push_back(box.List(i));
    return texts;
}

// Stores a service with filler login data, so that only the name, the category and the subcategory
// matter to a test. The subcategory is given in its stored form, with a slash between its two
// parts. The update time can be set because a negative one keeps the service out of the
// subcategory lists.
void addStored(const std::string& name, const std::string& category, const std::string& sub,
               const std::string& updated = "100") {
    ServiceRecordClass s;
    s.ServiceName = name;
    s.ServiceCategory = category;
    s.ServiceSubCategory = sub;
    s.ServiceUsername = "u";
    s.ServicePassword = "p";
    s.ServiceUpdateTime = updated;
    s.ServiceLastUseTime = "0";
    Module1::appendService(s);
}

// Answers the generator's menu with the next choice and keeps the menus shown.
class ChoosingMenus final : public MainWindowLook::ContextMenus {
public:
    // Installs itself for as long as it lives and remembers whichever object was in force, which
    // the destructor puts back. Declared as a local in a test, it therefore cannot leave a
    // dangling pointer behind for the next one.
    ChoosingMenus() : previous_(MainWindowLook::setContextMenus(this)) {}
    ~ChoosingMenus() override { MainWindowLook::setContextMenus(previous_); }
    // Records the menu before it answers, so a dismissed menu is counted too. The two numbers
    // passed after the items are ignored.
    std::optional<MainWindowLook::ContextMenuChoice> choose(
        const std::vector<MainWindowLook::ContextMenuItem>& items, int, int) override {
        shown.push_back(items);
        return answer;
    }
    // The answer for the next menus, kept until it is changed. An empty value dismisses the menu;
    // otherwise it holds the entry's index and the index within its submenu, with -1 for an entry
    // that has none.
    std::optional<MainWindowLook::ContextMenuChoice> answer;
    // One list of items for each time a menu was opened, oldest first.
    std::vector<std::vector<MainWindowLook::ContextMenuItem>> shown;

private:
    // Not owned, only handed back on destruction.
    MainWindowLook::ContextMenus* previous_;
};

// The window is a single instance shared by the tests, and the store and the generator preferences
// are globals. The fixture therefore empties the store on both sides of a test and resets the
// preferences afterwards.
class AddServiceFieldsTest : public testsupport::WidgetTest {
protected:
    AddServiceFieldsTest() : w(AddServiceDialog_ImplicitInstance()) {
        Module1::clearServiceStore();
        // The picture buttons are dressed before the window is shown, so that the tests can click
        // them by their pictures.
        testsupport::dressPictureButtons();
        w.Show();
    }
    ~AddServiceFieldsTest() override {
        Module1::clearServiceStore();
        // Set again after each test, whether or not it changed them, so that a generator test
        // cannot pass its type or length on to the next one.
        Store::passwordGeneratorType = "Alphanumeric";
        Store::passwordSize = 12;
    }
    AddServiceDialog& w;
};

// The refused character is dropped while its neighbours stay: the underscore in the service name,
// the angle brackets in the notes. The category filter is asked directly, one character at a time.
TEST_F(AddServiceFieldsTest, KeyFiltersSwallowTheirCharactersOnly) {
    testsupport::typeInto(w.ServiceNameField, "a_b");
    EXPECT_EQ(w.ServiceNameField.Text(), "ab");
    testsupport::typeInto(w.NotesField, "<x>y");
    EXPECT_EQ(w.NotesField.Text(), "xy");
    EXPECT_TRUE(w.isAllowedCategoryCharacter("-"));
    EXPECT_TRUE(w.isAllowedCategoryCharacter("/"));
    EXPECT_TRUE(w.isAllowedCategoryCharacter("\\"));
    EXPECT_FALSE(w.isAllowedCategoryCharacter("a"));
    EXPECT_FALSE(w.isAllowedCategoryCharacter(" "));
}

TEST_F(AddServiceFieldsTest, DisplayButtonUnmasksUntilPressedAgainOrTheTimerFires) {
    testsupport::clickPicture(w.DisplayPasswordButton);
    EXPECT_EQ(w.PasswordField.lineEdit()->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(w.DisplayPasswordTimer.mode(), fw::Timer::Mode::Single);
    testsupport::clickPicture(w.DisplayPasswordButton);
    EXPECT_EQ(w.PasswordField.lineEdit()->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(w.DisplayPasswordTimer.enabled());

    testsupport::clickPicture(w.DisplayPasswordButton);
    // Fires the timer by hand, so the test need not wait for the period to run out. The password
    // must be masked again and the timer stopped, just as after a second press.
    w.DisplayPasswordTimer.fire();
    EXPECT_EQ(w.PasswordField.lineEdit()->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(w.DisplayPasswordTimer.enabled());
}

TEST_F(AddServiceFieldsTest, TextclipLayoutFollowsTheBoxAndTheTextclipCategory) {
    // The clicks below toggle the box, so a box ticked at the start would turn every later
    // expectation round.
    ASSERT_FALSE(w.TextclipCheckBox.Value());
    testsupport::click(w.TextclipCheckBox);
    EXPECT_EQ(w.Width(), 856);
    EXPECT_EQ(w.NotesField.Width(), 480);
    // These controls belong to the login layout and must give way to the notes, which grow by 240
    // (from 240 to 480), the same amount as the window (from 616 to 856).
    for (const fw::ui::Control* c : std::initializer_list<const fw::ui::Control*>{
             &w.UsernameField, &w.PasswordField, &w.WebAddressField, &w.NotesTitleText,
             &w.CategoryMSBSubComboBox})
        EXPECT_FALSE(c->Visible());
    testsupport::click(w.TextclipCheckBox);
    EXPECT_FALSE(w.TextclipCheckBox.Value());
    EXPECT_EQ(w.Width(), 616);
    EXPECT_EQ(w.NotesField.Width(), 240);
    EXPECT_TRUE(w.UsernameField.Visible());
    EXPECT_TRUE(w.CategoryMSBSubComboBox.Visible());
    EXPECT_EQ(w.ServiceCategoryComboBox.Width(), 176);

    // The category's name is matched without regard to case, so the lower-case form is enough to
    // tick the box and lock it.
    w.ServiceCategoryComboBox.setText("textclip");
    w.setControlVisibilityOnCategory();
    EXPECT_TRUE(w.TextclipCheckBox.Value());
    EXPECT_FALSE(w.TextclipCheckBox.Enabled());
    // Leaving the category only unlocks the box. It stays ticked, so the user must untick it to
    // get the login layout back.
    w.ServiceCategoryComboBox.setText("Work");
    w.setControlVisibilityOnCategory();
    EXPECT_TRUE(w.TextclipCheckBox.Enabled());
    EXPECT_TRUE(w.TextclipCheckBox.Value()) << "the box keeps its value";
}

// Each stored service tries one rule. A splits into Web and Mail; B matches the category despite
// its case and adds no second Web; C has a first part only; D has no subcategory and adds no row;
// E has an empty first part, so Forum is offered under No Subcategory; F has a negative update
// time and is left out; G is in another category.
TEST_F(AddServiceFieldsTest, SubcategoryListsComeFromTheLiveServicesOfTheCategory) {
    addStored("A", "Work", "Web/Mail");
    addStored("B", "work", "Web");
    addStored("C", "Work", "Bank");
    addStored("D", "Work", "");
    addStored("E", "Work", "/Forum");
    addStored("F", "Work", "Gone/X", "-5");
    addStored("G", "Home", "Other");
    w.ServiceCategoryComboBox.setText("Work");
    // With no subcategory to select, the first row is chosen, and the second box is filled to
    // match that row.
    w.rebuildMSBSubCategoryCombobox("");
    EXPECT_EQ(rows(w.CategoryMSBSubComboBox),
              (std::vector<std::string>{"No Subcategory", "Bank", "Web"}));
    EXPECT_EQ(w.CategoryMSBSubComboBox.ListIndex(), 0);
    EXPECT_EQ(rows(w.CategoryLSBSubComboBox), std::vector<std::string>{"Forum"});

    // Choosing a first part refills the second box from the services under it: Web has Mail from
    // service A, and its first row is selected.
    testsupport::choosePopupRow(w.CategoryMSBSubComboBox, "Web");
    EXPECT_EQ(rows(w.CategoryLSBSubComboBox), std::vector<std::string>{"Mail"});
    EXPECT_EQ(w.CategoryLSBSubComboBox.ListIndex(), 0);
    testsupport::choosePopupRow(w.CategoryMSBSubComboBox, "Bank");
    // Bank was stored without a second part, so the box must be emptied rather than keep Mail from
    // the choice before.
    EXPECT_TRUE(rows(w.CategoryLSBSubComboBox).empty());
}

TEST_F(AddServiceFieldsTest, GeneratorButtonFollowsThePreferencesAndKeepsTheMasking) {
    Store::passwordGeneratorType = "Numeric";
    Store::passwordSize = 9;
    testsupport::clickPicture(w.GenerateRandomButton);
    const std::string p = w.PasswordField.Text();
    EXPECT_EQ(p.size(), 9u);
    // No position is found, which means that every character is a digit.
    EXPECT_EQ(p.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_EQ(w.PasswordField.lineEdit()->echoMode(), QLineEdit::Password);

    // The help handlers write only while this flag is set, so the test sets it instead of relying
    // on the window system to bring the window to the front.
    w.ForeMost = true;
    w.GenerateRandomButton_MouseEnter();
    EXPECT_NE(w.HelpText.Text().find("9 character random hexadecimal"), std::string::npos);

    // A length of zero is carried out as it stands: the nine digits from before are replaced by an
    // empty password.
    Store::passwordSize = 0;
    testsupport::clickPicture(w.GenerateRandomButton);
    EXPECT_EQ(w.PasswordField.Text(), "");
    // The pointer comes onto the button: the size reads 0.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    // Sent as a real event this time, so the path from the widget to the help line is tested too,
    // not just the handler.
    QApplication::sendEvent(w.GenerateRandomButton.widget(), &enter);
    EXPECT_NE(w.HelpText.Text().find("Generate a 0 character random"), std::string::npos)
        << w.HelpText.Text();
}

// Goes through the menu's outcomes in turn: dismissed, a type entry by itself, a length in a
// submenu, and the default entry.
TEST_F(AddServiceFieldsTest, TheGeneratorsMenuOnARightClickGeneratesByTheChosenEntry) {
    const auto entries = AddServiceDialog::generatorMenuEntries();
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[3].text, "Special Mix");
    // The tag carries the type and the length joined by a hyphen, and its type may differ from the
    // text shown: the entry Special Mix has the tag Special-8.
    EXPECT_EQ(entries[3].subEntries[0].tag, "Special-8");
    EXPECT_EQ(entries[4].subEntries.back().tag, "Hexadecimal-512");

    ChoosingMenus menus;
    // A known text in the field, so that any password generated by mistake would show.
    w.PasswordField.setText("kept");
    menus.answer = std::nullopt;  // dismissed
    testsupport::rightClickPicture(w.GenerateRandomButton);
    ASSERT_EQ(menus.shown.size(), 1u);
    ASSERT_EQ(menus.shown[0].size(), 5u);
    EXPECT_EQ(menus.shown[0][3].text, "Special Mix");
    EXPECT_EQ(menus.shown[0][3].submenu, (std::vector<std::string>{"8", "12", "16"}));
    EXPECT_EQ(w.PasswordField.Text(), "kept");
    // A type entry holds a submenu and is no choice of its own.
    EXPECT_FALSE(w.GenerateRandomButton_ContextualMenuAction(entries[1]));
    EXPECT_EQ(w.PasswordField.Text(), "kept") << "a type entry does not generate";

    menus.answer = MainWindowLook::ContextMenuChoice{3, 0};  // Special Mix > 8
    testsupport::rightClickPicture(w.GenerateRandomButton);
    const std::string special = w.PasswordField.Text();
    ASSERT_EQ(special.size(), 8u);
    // A password of the special mix ends in one of these symbols, which tells it from the other
    // types.
    EXPECT_NE(std::string("!@#$%^&*()-+").find(special.back()), std::string::npos);
    EXPECT_FALSE(w.DisplayPasswordTimer.enabled()) << "a right click is no press of the button";

    // The default entry takes its type and length from the preferences. A length of 5, which
    // differs from the 8 chosen before, proves that they are read anew; this type ends in a digit.
    Store::passwordGeneratorType = "AlphaNumeric";
    Store::passwordSize = 5;
    menus.answer = MainWindowLook::ContextMenuChoice{0, -1};  // Default
    testsupport::rightClickPicture(w.GenerateRandomButton);
    EXPECT_EQ(w.PasswordField.Text().size(), 5u);
    EXPECT_NE(std::string("1234567890").find(w.PasswordField.Text().back()), std::string::npos);
    // Three right clicks opened three menus; the handler called directly above opened none.
    EXPECT_EQ(menus.shown.size(), 3u);
}

// Entering a control writes its help line only while the window is foremost, but leaving it clears
// the line in either case, so no stale help remains.
TEST_F(AddServiceFieldsTest, HelpLinesAreWrittenOnlyWhileForemost) {
    w.ForeMost = false;
    w.HelpText.setText("before");
    w.ServiceNameField_MouseEnter();
    EXPECT_EQ(w.HelpText.Text(), "before");
    w.ServiceNameField_MouseExit();
    EXPECT_EQ(w.HelpText.Text(), "");

    w.ForeMost = true;
    // Row 2 of the username labels is Account No: and row 3 of the password labels is PIN:. The
    // help lines quote the chosen labels without their colons.
    w.UsernameTypeMenu.setListIndex(2);
    w.PasswordTypeMenu.setListIndex(3);
    w.PasswordField_MouseEnter();
    EXPECT_EQ(w.HelpText.Text(), "Enter the 'PIN' for the service.");
    w.UsernameField_MouseEnter();
    // Searching backwards from position 0 can match only at the start, so this checks how the line
    // begins.
    EXPECT_EQ(w.HelpText.Text().rfind("Enter the 'Account No' for the service. ", 0), 0u);
    EXPECT_NE(w.HelpText.Text().find("to include 'PIN'."), std::string::npos);
}

// A paste that a field's limit cuts is told before the user saves, naming
// the field and its limit; the field keeps the text up to the limit.
TEST_F(AddServiceFieldsTest, APasteCutAtAFieldsLimitIsToldAtOnce) {
    const std::string tail =
        " can be at most %1 characters long. What was typed or pasted beyond that was left out.";
    // Builds the expected message by putting the limit in place of the mark. With "The notes" and
    // 5000 it begins "The notes can be at most 5000 characters long."
    const auto told = [&](const std::string& what, int limit) {
        std::string text = what + tail;
        text.replace(text.find("%1"), 2, std::to_string(limit));
        return text;
    };
    // The fields are held as their common base class, so each row brings a function that reads its
    // text. A row with a label first picks it in the username menu, because the message names the
    // field by that label. UsernameField is not emptied between its two rows, so the second paste
    // meets a field that is already full.
    const struct {
        const char* name;
        fw::ui::Control& field;
        std::function<std::string()> text;
        int limit;
        std::string message;
        const char* label;
    } cases[] = {
        {"ServiceNameField", w.ServiceNameField, [&] { return w.ServiceNameField.Text(); }, 60,
         told("The service name", 60), nullptr},
        {"UsernameField", w.UsernameField, [&] { return w.UsernameField.Text(); }, 100,
         told("The 'Username'", 100), nullptr},
        {"UsernameFieldAsAccountNo", w.UsernameField, [&] { return w.UsernameField.Text(); }, 100,
         told("The 'Account No'", 100), "Account No:"},
        {"PasswordField", w.PasswordField, [&] { return w.PasswordField.Text(); }, 1000,
         told("The 'Password'", 1000), nullptr},
        {"WebAddressField", w.WebAddressField, [&] { return w.WebAddressField.Text(); }, 500,
         told("The web address", 500), nullptr},
        {"NotesField", w.NotesField, [&] { return w.NotesField.Text(); }, 5000,
         told("The notes", 5000), nullptr},
    };
    // A megabyte of words, as a long document pasted by mistake.
    std::string pasted;
    // Twelve characters at a time until the million is reached, far beyond the largest limit of
    // 5000.
    while (pasted.size() < 1000000)
        pasted += "lorem ipsum ";
    QGuiApplication::clipboard()->setText(QString::fromStdString(pasted));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.label) testsupport::choosePopupRow(w.UsernameTypeMenu, c.label);
        ASSERT_TRUE(testsupport::click(c.field));
        ASSERT_TRUE(testsupport::pressKey(c.field, Qt::Key_V, Qt::ControlModifier));
        EXPECT_EQ(c.text(), pasted.substr(0, static_cast<size_t>(c.limit)));
        // Counted after the paste but before the events are run. The message must come from the
        // event loop: one shown during the key press would already be in this count, and the check
        // below would fail.
        const size_t before = dialogs.messages().size();
        dialogs.expectMessage(c.message);
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs.messages().size(), before + 1);
    }

    // A key typed into a full field is cut as well; a paste within the
    // limit says nothing.
    const size_t shown = dialogs.messages().size();
    // The service name still holds its 60 characters from the loop above, so a single key is one
    // too many.
    dialogs.expectMessage(told("The service name", 60));
    testsupport::typeInto(w.ServiceNameField, "x");
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.messages().size(), shown + 1);
    QGuiApplication::clipboard()->setText("short");
    testsupport::click(w.WebAddressField);
    // Emptied first, because the loop left the field full and even a short paste would then be
    // cut.
    w.WebAddressField.setText("");
    testsupport::pressKey(w.WebAddressField, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.WebAddressField.Text(), "short");
    // Still the one message from the typed key: the short paste added none.
    EXPECT_EQ(dialogs.messages().size(), shown + 1);
}

// A megabyte without a blank to wrap at, pasted into the notes after what
// the user typed, is cut at once to the limit, counted in characters and on
// a character's boundary, and the cut is told. (The time it takes is in
// bench/add_service_paste_bench.cpp.)
TEST_F(AddServiceFieldsTest, AMegabyteWithoutBreaksPastedIntoTheNotesIsCutAtTheLimit) {
    // The characters take 1, 2 and 4 bytes in UTF-8, and the last takes two units in a QString. A
    // limit counted in bytes or in those units would give a wrong length in one of the cases, or
    // split a character.
    const struct {
        const char* name;
        std::string character;  // UTF-8
    } cases[] = {
        {"ASCII", "x"}, {"two bytes", "\xC3\xA9"}, {"outside the BMP", "\xF0\x9F\x98\x80"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string pasted;
        while (pasted.size() < 1000000)
            pasted += c.character;
        QGuiApplication::clipboard()->setText(QString::fromStdString(pasted));
        // The case before left the notes full, so they are emptied to let the typed start go in.
        w.NotesField.setText("");
        ASSERT_TRUE(testsupport::typeInto(w.NotesField, "Kept "));
        ASSERT_TRUE(testsupport::pressKey(w.NotesField, Qt::Key_V, Qt::ControlModifier));
        const std::string notes = w.NotesField.Text();
        // The typed start uses 5 of the 5000 characters, leaving 4995 for the paste. In bytes that
        // is 4995, 9990 and 19980 for the three cases.
        const std::string expected = "Kept " + pasted.substr(0, (5000 - 5) * c.character.size());
        EXPECT_EQ(notes.size(), expected.size());
        // Compared as a plain condition, so that a failure prints the first 20 bytes and not two
        // texts of many thousands.
        EXPECT_TRUE(notes == expected) << "the notes start with " << notes.substr(0, 20);
        const size_t before = dialogs.messages().size();
        dialogs.expectMessage(
            "The notes can be at most 5000 characters long. What was typed or pasted beyond that "
            "was left out.");
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs.messages().size(), before + 1);
    }
}

}  // namespace
