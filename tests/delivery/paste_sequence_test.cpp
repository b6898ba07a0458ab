// The deciding part of delivery: user-name fields, paced-paste elements, the
// click's effective action, help lines and the addresses given to the
// browser.
#include "delivery/paste_sequence.h"

#include <gtest/gtest.h>

namespace {

using namespace Delivery;

// A blank on one side of the sign is enough, as "alice# bob" shows, while "abc#def" stays whole.
// Blanks around the result are trimmed, only the first of several fields is returned, and an empty
// name gives an empty field.
TEST(FirstUsernameField, OnlyASignWithABlankBesideItSeparates) {
    const struct {
        const char* username;
        const char* first;
    } cases[] = {
        {"alice # bob", "alice"},
        {"alice #", "alice"},
        {"  alice  ", "alice"},
        {"alice# bob", "alice"},
        {"abc#def", "abc#def"},
        {"a # b # c", "a"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(getFirstUsernameField(c.username), c.first) << c.username;
}

// Runs both halves of the work as a user-name click needs them: the sequence is built first and
// then split into elements. The last argument, false, leaves the closing Return in; the test with
// a TAB further down shows true dropping it.
std::vector<std::string> userQueue(const std::string& user, bool autoEnter,
                                   const std::string& password = "P") {
    return pacedElements(usernamePasteSequence(user, password, autoEnter), autoEnter, false);
}

TEST(PacedElements, UserNameQueuesFollowTheFieldsAndTheEnterSetting) {
    using Q = std::vector<std::string>;
    // With the Enter setting on, the password and a Return follow the user name by themselves.
    EXPECT_EQ(userQueue("U", true), (Q{"U", "\t", "P", "\r"}));
    EXPECT_EQ(userQueue("U", false), (Q{"U"}));
    // With the setting off, a sign at the end asks for the password: the empty field after it
    // becomes P, and no Return is added.
    EXPECT_EQ(userQueue("U #", false), (Q{"U", "\t", "P"}));
    EXPECT_EQ(userQueue("U#", false), (Q{"U", "\t", "P"}));
    EXPECT_EQ(userQueue("U1 # U2", true), (Q{"U1", "\t", "U2", "\t", "P", "\r"}));
    // Here the second field is filled, so with the setting off the password is not added.
    EXPECT_EQ(userQueue("U1 # U2", false), (Q{"U1", "\t", "U2"}));
    // Signs between letters do not separate.
    EXPECT_EQ(userQueue("a#b#c", false), (Q{"a#b#c"}));
    // Two separators in a row: the empty field and its TAB are skipped.
    EXPECT_EQ(userQueue("U1 #  # U2", false), (Q{"U1", "\t", "U2"}));
}

TEST(PacedElements, EmptyFieldMarkersAreNeverTyped) {
    using Q = std::vector<std::string>;
    // The marker is dropped but the TAB before it stays, so the cursor still moves on before the
    // Return.
    EXPECT_EQ(userQueue("U", true, "NoPassword"), (Q{"U", "\t", "\r"}));
    // A missing user name takes its TAB with it, so typing begins with the password.
    EXPECT_EQ(userQueue("NoUsername", true, "P"), (Q{"P", "\r"}));
    EXPECT_EQ(passwordPasteSequence("NoPassword"), "");
    // Nothing but empty fields gives nothing at all, not a lone Return.
    EXPECT_TRUE(userQueue("NoUsername", true, "NoPassword").empty());
}

TEST(PacedElements, PasswordsAndTextClipsAreOneFieldUnlessTheyHoldATab) {
    using Q = std::vector<std::string>;
    // One field gets no Return although the Enter setting is on, and the blanks around a password
    // are kept because they may belong to it.
    EXPECT_EQ(pacedElements(passwordPasteSequence(" P w "), true, false), (Q{" P w "}));
    // textclipText turns each TAB into a Return inside the text. No TAB is left to split on, so
    // the clip remains a single element.
    EXPECT_EQ(pacedElements(textclipText("one\ttwo\tthree"), true, false), (Q{"one\rtwo\rthree"}));
    // A TAB in the text makes two fields, and only then does the Enter setting add the closing
    // Return. The next line passes true as the last argument and the Return is gone.
    EXPECT_EQ(pacedElements("a\tb", true, false), (Q{"a", "\t", "b", "\r"}));
    EXPECT_EQ(pacedElements("a\tb", true, true), (Q{"a", "\t", "b"}));
    EXPECT_TRUE(pacedElements("", true, false).empty());
}

TEST(DecideDelivery, ShiftCopiesControlDragsOtherwiseTheModeDecides) {
    // The columns are the actions for no key, Shift and Control. CopyToClipboard is the one mode
    // where Control does not drag, and an unknown mode does nothing on a plain click yet still
    // obeys both keys.
    const struct {
        const char* mode;
        DeliveryAction neither, shift, control;
    } cases[] = {
        {"CopyToClipboard", DeliveryAction::Copy, DeliveryAction::Copy, DeliveryAction::Copy},
        {"DragAndDrop", DeliveryAction::Drag, DeliveryAction::Copy, DeliveryAction::Drag},
        {"TimedPaste", DeliveryAction::TimedPaste, DeliveryAction::Copy, DeliveryAction::Drag},
        {"Other", DeliveryAction::Nothing, DeliveryAction::Copy, DeliveryAction::Drag},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decideDelivery(c.mode, false, false), c.neither) << c.mode;
        EXPECT_EQ(decideDelivery(c.mode, true, false), c.shift) << c.mode;
        EXPECT_EQ(decideDelivery(c.mode, false, true), c.control) << c.mode;
        // With both keys held Shift wins, whatever the mode.
        EXPECT_EQ(decideDelivery(c.mode, true, true), DeliveryAction::Copy) << c.mode;
    }
}

TEST(DeliveryHelpLine, FollowsTheModeAndNamesTheFieldAndDelay) {
    // The delay of 3 is passed here too but does not appear, since only the timed paste has a wait
    // to announce.
    EXPECT_EQ(deliveryHelpLine(DeliveryButton::Username, "CopyToClipboard", "Username", 3),
              "Copies the 'Username' to the clipboard. Use 'Command-v' to paste it into the web "
              "browser textbox.");
    EXPECT_EQ(deliveryHelpLine(DeliveryButton::Textclip, "DragAndDrop", "Textclip", 3),
              "Drag the 'Textclip' text directly from here to the email message, text editor "
              "window, or console command line. ");
    // The user-name line speaks of a sequence and leaves the field unnamed, while the password
    // line below names its field, here 'PIN'.
    EXPECT_EQ(deliveryHelpLine(DeliveryButton::Username, "TimedPaste", "Username", 3),
              "Triggers a timed paste sequence after 3 seconds. In that time, place the cursor in "
              "the webpage textbox. Hold 'Ctrl' to force Drag-And-Drop; 'Shift' for "
              "Copy-To-Clipboard.");
    EXPECT_EQ(deliveryHelpLine(DeliveryButton::Password, "TimedPaste", "PIN", 5),
              "Triggers a 'PIN' timed paste after 5 seconds. In that time, place the cursor in "
              "the webpage textbox. Hold 'Ctrl' to force Drag-And-Drop; 'Shift' for "
              "Copy-To-Clipboard.");
    EXPECT_EQ(deliveryHelpLine(DeliveryButton::Password, "Other", "PIN", 5), "");
    // No delay reads 0.
    EXPECT_EQ(deliveryHelpLine(DeliveryButton::Password, "TimedPaste", "PIN", 0)
                  .rfind("Triggers a 'PIN' timed paste after 0 seconds.", 0),
              0u);
}

TEST(BrowserAddress, OnlyHttpAndHttpsAreOpened) {
    EXPECT_EQ(browserAddress("example.com"), "http://example.com");
    EXPECT_EQ(browserAddress("https://example.com/a"), "https://example.com/a");
    // The scheme is compared without regard to case, and the capitals are kept in the result.
    EXPECT_EQ(browserAddress("HTTP://example.com"), "HTTP://example.com");
    // Another scheme gives no address at all, which a caller can tell apart from an empty string.
    EXPECT_EQ(browserAddress("ftp://example.com"), std::nullopt);
    EXPECT_EQ(browserAddress("file:///etc/passwd"), std::nullopt);
    EXPECT_EQ(browserAddress("javascript://x"), std::nullopt);
}

}  // namespace
