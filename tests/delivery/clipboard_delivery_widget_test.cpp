// Copying a field of the selected service, the web button, and clearing the
// clipboard only while it holds the program's own text.
#include <gtest/gtest.h>

#include "delivery/delivery_fixture.h"
#include "delivery/paste_sequence.h"
#include "support/press.h"

namespace {

using deliverytest::DeliveryTest;
using CopyTest = DeliveryTest;
using testsupport::clickPicture;

// The clipboard format by which KDE's clipboard manager recognises passwords; the value "secret"
// asks it to keep the text out of its history.
constexpr const char* kHint = "x-kde-passwordManagerHint";

TEST_F(CopyTest, EachCopyPutsItsTextMarkedSecretAndRecordsAUse) {
    // A username ends where a space and # begin a remark, and its outer spaces go: "alice # bob"
    // gives "alice", while "abc#def" has no space before the # and stays whole. A password is
    // copied with its spaces untouched. A tab in the notes comes out as a carriage return.
    const struct {
        const char* user;
        const char* password;
        const char* notes;
        // A pointer to member lets one loop press a different button for each row.
        CanvasButtonClass MainWindow::*button;
        const char* expected;
    } cases[] = {
        {"alice # bob", "pw", "", &MainWindow::UsernameClipBButton, "alice"},
        {"alice #", "pw", "", &MainWindow::UsernameClipBButton, "alice"},
        {"  alice  ", "pw", "", &MainWindow::UsernameClipBButton, "alice"},
        {"abc#def", "pw", "", &MainWindow::UsernameClipBButton, "abc#def"},
        {"alice", " p w ", "", &MainWindow::PasswordClipBButton, " p w "},
        {"NoUsername", "NoPassword", "line1\tline2", &MainWindow::TextclipButton, "line1\rline2"},
    };
    int n = 0;
    for (const auto& c : cases) {
        // The new name for each row makes the picker select the service just added, whose use
        // count starts at 0 and must end at exactly 1.
        const int i = addSelected("S" + std::to_string(n++),
                                  {{"user", c.user}, {"password", c.password}, {"notes", c.notes}});
        clock.advanceSeconds(10);
        clickPicture(shownMain().*c.button);
        EXPECT_EQ(clipboard.text(), c.expected) << c.user;
        EXPECT_EQ(clipboard.data(kHint), "secret");
        EXPECT_EQ(MainWindowState::LastClipboardCopy, c.expected);
        EXPECT_EQ(Store::serviceUseCounts[i], 1);
        EXPECT_EQ(Store::serviceLastUseTimes[i], fw::formatHash(clock.totalSeconds()));
    }
}

TEST_F(CopyTest, AnEmptyTextRecordsTheUseAndLeavesTheClipboard) {
    clipboard.putFromOutside("mine");
    // A text clip without notes shows no button; an empty username does.
    const int i = addSelected("Login", {{"user", ""}});
    clickPicture(shownMain().UsernameClipBButton);
    EXPECT_EQ(clipboard.text(), "mine");
    EXPECT_EQ(MainWindowState::LastClipboardCopy, "");
    EXPECT_EQ(Store::serviceUseCounts[i], 1);
}

TEST_F(CopyTest, NothingSelectedDoesNothing) {
    const int i = addSelected("Mail");
    // A single space stands for no selection; changeServiceLabels then hides the delivery buttons.
    picker.selectedService = " ";
    main().changeServiceLabels();
    EXPECT_FALSE(main().PasswordClipBButton.Visible());
    // The copy's own guard, which no press reaches then.
    main().passwordClipBButtonAction();
    EXPECT_FALSE(clipboard.hasText());
    EXPECT_EQ(Store::serviceUseCounts[i], 0);
}

TEST_F(CopyTest, ClearingEmptiesOnlyTheProgramsOwnText) {
    addSelected("Mail", {{"password", "pw"}});
    clickPicture(shownMain().PasswordClipBButton);
    main().clearClipboard();
    EXPECT_EQ(clipboard.text(), "");
    // A repeated clear finds the clipboard already empty and must leave it so.
    main().clearClipboard();
    EXPECT_EQ(clipboard.text(), "");

    clickPicture(shownMain().PasswordClipBButton);
    // The outside text replaces "pw" after the copy, so the clipboard no longer matches what the
    // program last put there.
    clipboard.putFromOutside("the user's own");
    main().clearClipboard();
    EXPECT_EQ(clipboard.text(), "the user's own");
}

using WebTest = DeliveryTest;

TEST_F(WebTest, OpensOnlyWebAddressesAndPrefixesThoseWithoutScheme) {
    const struct {
        const char* address;
        const char* opened;  // nullptr: refused with a message
    } cases[] = {
        {"example.com", "http://example.com"},
        {"https://example.com/login", "https://example.com/login"},
        {"ftp://files.example.com", nullptr},
        {"file:///etc/passwd", nullptr},
    };
    for (const auto& c : cases) {
        // The desktop double keeps its addresses across rows, and the check below compares the
        // whole list.
        desktop.urls.clear();
        addSelected(c.address, {{"web", c.address}});
        // Has to be announced before the press, since the message comes up during it.
        if (!c.opened) dialogs.expectMessage(Delivery::kWebAddressRefusedMessage);
        clickPicture(shownMain().WebButton);
        if (c.opened) {
            EXPECT_EQ(desktop.urls, std::vector<std::string>{c.opened});
        } else {
            EXPECT_TRUE(desktop.urls.empty()) << c.address;
        }
    }
}

TEST_F(WebTest, ShiftOrControlCopiesTheAddressAsStoredAndClearingLeavesIt) {
    for (bool shift : {true, false}) {
        addSelected(shift ? "A" : "B", {{"web", "example.com"}});
        clickPicture(shownMain().WebButton, shift ? Qt::ShiftModifier : Qt::ControlModifier);
        EXPECT_EQ(clipboard.text(), "example.com");
        // The address goes out without the secret mark and does not count as the program's own
        // text, so clearClipboard leaves it in place.
        EXPECT_EQ(clipboard.data(kHint), "");
        EXPECT_TRUE(desktop.urls.empty());
        main().clearClipboard();
        EXPECT_EQ(clipboard.text(), "example.com");
    }
}

TEST_F(WebTest, CountsTheUseOfBookmarksAndTextClipsOnly) {
    const int login = addSelected("Login", {{"web", "example.com"}});
    clock.advanceSeconds(5);
    clickPicture(shownMain().WebButton);
    // Opening a login's address changes only its last use time; its count is left to the copies
    // and pastes of its fields.
    EXPECT_EQ(Store::serviceUseCounts[login], 0);
    EXPECT_EQ(Store::serviceLastUseTimes[login], fw::formatHash(clock.totalSeconds()));

    // NoUsername and NoPassword together with an address make the service a bookmark, for which
    // opening the address is the use itself.
    const int bookmark = addSelected(
        "Mark", {{"web", "example.com"}, {"user", "NoUsername"}, {"password", "NoPassword"}});
    clickPicture(shownMain().WebButton);
    EXPECT_EQ(Store::serviceUseCounts[bookmark], 1);
}

}  // namespace
