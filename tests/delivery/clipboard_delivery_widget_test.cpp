// Copying a field of the selected service, the web button, and clearing the
// clipboard only while it holds the program's own text.
#include <gtest/gtest.h>

#include "delivery/delivery_fixture.h"
#include "delivery/paste_sequence.h"

namespace {

using deliverytest::DeliveryTest;
using CopyTest = DeliveryTest;

constexpr const char* kHint = "x-kde-passwordManagerHint";

TEST_F(CopyTest, EachCopyPutsItsTextMarkedSecretAndRecordsAUse) {
    const struct {
        const char* user;
        const char* password;
        const char* notes;
        void (MainWindow::*copy)();
        const char* expected;
    } cases[] = {
        {"alice # bob", "pw", "", &MainWindow::usernameClipBButtonAction, "alice"},
        {"alice #", "pw", "", &MainWindow::usernameClipBButtonAction, "alice"},
        {"  alice  ", "pw", "", &MainWindow::usernameClipBButtonAction, "alice"},
        {"abc#def", "pw", "", &MainWindow::usernameClipBButtonAction, "abc#def"},
        {"alice", " p w ", "", &MainWindow::passwordClipBButtonAction, " p w "},
        {"NoUsername", "NoPassword", "line1\tline2", &MainWindow::textclipClipBButtonAction,
         "line1\rline2"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const int i = addSelected("S" + std::to_string(n++),
                                  {{"user", c.user}, {"password", c.password}, {"notes", c.notes}});
        clock.advanceSeconds(10);
        (main().*c.copy)();
        EXPECT_EQ(clipboard.text(), c.expected) << c.user;
        EXPECT_EQ(clipboard.data(kHint), "secret");
        EXPECT_EQ(MainWindowState::LastClipboardCopy, c.expected);
        EXPECT_EQ(Store::serviceUseCounts[i], 1);
        EXPECT_EQ(Store::serviceLastUseTimes[i], fw::formatHash(clock.totalSeconds()));
    }
}

TEST_F(CopyTest, AnEmptyTextRecordsTheUseAndLeavesTheClipboard) {
    clipboard.putFromOutside("mine");
    const int i = addSelected("Clip", {{"notes", ""}});
    main().textclipClipBButtonAction();
    EXPECT_EQ(clipboard.text(), "mine");
    EXPECT_EQ(MainWindowState::LastClipboardCopy, "");
    EXPECT_EQ(Store::serviceUseCounts[i], 1);
}

TEST_F(CopyTest, NothingSelectedDoesNothing) {
    const int i = addSelected("Mail");
    picker.selectedService = " ";
    main().passwordClipBButtonAction();
    EXPECT_FALSE(clipboard.hasText());
    EXPECT_EQ(Store::serviceUseCounts[i], 0);
}

TEST_F(CopyTest, ClearingEmptiesOnlyTheProgramsOwnText) {
    addSelected("Mail", {{"password", "pw"}});
    main().passwordClipBButtonAction();
    main().clearClipboard();
    EXPECT_EQ(clipboard.text(), "");
    main().clearClipboard();
    EXPECT_EQ(clipboard.text(), "");

    main().passwordClipBButtonAction();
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
        desktop.urls.clear();
        addSelected(c.address, {{"web", c.address}});
        if (!c.opened) dialogs.expectMessage(Delivery::kWebAddressRefusedMessage);
        main().webButtonAction();
        if (c.opened) {
            EXPECT_EQ(desktop.urls, std::vector<std::string>{c.opened});
        } else {
            EXPECT_TRUE(desktop.urls.empty()) << c.address;
        }
    }
}

TEST_F(WebTest, ShiftOrControlCopiesTheAddressAsStoredAndClearingLeavesIt) {
    for (bool shift : {true, false}) {
        keys.held = {};
        (shift ? keys.held.shift : keys.held.control) = true;
        addSelected(shift ? "A" : "B", {{"web", "example.com"}});
        main().webButtonAction();
        EXPECT_EQ(clipboard.text(), "example.com");
        EXPECT_EQ(clipboard.data(kHint), "");
        EXPECT_TRUE(desktop.urls.empty());
        main().clearClipboard();
        EXPECT_EQ(clipboard.text(), "example.com");
    }
}

TEST_F(WebTest, CountsTheUseOfBookmarksAndTextClipsOnly) {
    const int login = addSelected("Login", {{"web", "example.com"}});
    clock.advanceSeconds(5);
    main().webButtonAction();
    EXPECT_EQ(Store::serviceUseCounts[login], 0);
    EXPECT_EQ(Store::serviceLastUseTimes[login], fw::formatHash(clock.totalSeconds()));

    const int bookmark = addSelected(
        "Mark", {{"web", "example.com"}, {"user", "NoUsername"}, {"password", "NoPassword"}});
    main().webButtonAction();
    EXPECT_EQ(Store::serviceUseCounts[bookmark], 1);
}

}  // namespace
