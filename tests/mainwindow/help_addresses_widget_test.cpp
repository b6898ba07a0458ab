// The Help menu's items that hand an address or the manual to the desktop,
// and Edit > Preferences' way to the preferences folder: when no browser,
// mail program, viewer or file manager starts, the user is told which
// address could not be opened.
#include <fstream>

#include "app/startup.h"
#include "framework/folder_item.h"
#include "mainwindow/maker_addresses.h"
#include "mainwindow/menu_bar.h"
#include "mainwindow/picker_fixture.h"
#include "prefs/preferences_dialog.h"
#include "support/fake_opener.h"
#include "support/temp_folder.h"
#include "util/shell_state.h"

namespace pickertest {
namespace {

struct HelpItem {
    const char* caption;
    std::string address;
};

class HelpAddressesTest : public PickerTest {
protected:
    HelpAddressesTest() { App::resetShellForTests(); }
    ~HelpAddressesTest() override {
        App::destroyMenuBar();
        App::resetShellForTests();
    }

    static std::string notOpened(const std::string& address) {
        return "The address \"" + address +
               "\" could not be opened: no web browser, mail program or viewer took it.";
    }
};

TEST_F(HelpAddressesTest, EachItemSaysWhichAddressCouldNotBeOpened) {
    store({});
    App::userManualFile = fw::FolderItem(folders.root()).child("contents.html");
    std::ofstream(App::userManualFile.path()) << "<html></html>";
    desktop.succeeds = false;
    const HelpItem items[] = {
        {"Display User Manual...", App::userManualFile.path()},
        {"Tutorial Video: The Basics...", MakerAddresses::kBasicsVideoPage},
        {"Online Tutorial Videos...", MakerAddresses::kSupportPage},
        {"Quillon Software website...", MakerAddresses::kHomePage},
        {"Email Quillon Software...",
         "mailto:support@custodex.example?Subject=Custodex%20v8.2.5%20question"},
        {"Subscribe To Newsletter...",
         "mailto:support@custodex.example?Subject=Subscribe%20To%20Quillon%20Software%"
         "20Newsletter"},
    };
    for (const HelpItem& item : items) {
        dialogs.expectMessage(notOpened(item.address));
        testsupport::chooseMenuItem(shownMain(), "Help", item.caption);
    }
    EXPECT_EQ(dialogs.messages().size(), std::size(items));
    EXPECT_EQ(desktop.urls.size() + desktop.files.size(), std::size(items));
}

TEST_F(HelpAddressesTest, AnAddressTheDesktopTookSaysNothing) {
    store({});
    testsupport::chooseMenuItem(shownMain(), "Help", "Quillon Software website...");
    EXPECT_EQ(desktop.urls, std::vector<std::string>{MakerAddresses::kHomePage});
    EXPECT_TRUE(dialogs.messages().empty());
}

// With the system's desktop, xdg-open's answer tells: when nothing takes the
// address (status 3, a desktop without a browser) the box says so; when the
// browser took it, nothing is said.
TEST_F(HelpAddressesTest, TheDesktopsOpenerTellsWhenNothingTookTheAddress) {
    store({});
    App::userManualFile = fw::FolderItem(folders.root()).child("contents.html");
    std::ofstream(App::userManualFile.path()) << "<html></html>";
    {
        testsupport::FakeOpener opener("exit 3");
        testsupport::SystemDesktop system;
        dialogs.expectMessage(notOpened(MakerAddresses::kHomePage));
        testsupport::chooseMenuItem(shownMain(), "Help", "Quillon Software website...");
        const pid_t first = opener.awaitEnd();
        EXPECT_EQ(opener.arguments(), std::vector<std::string>{MakerAddresses::kHomePage});
        dialogs.expectMessage(notOpened(App::userManualFile.path()));
        testsupport::chooseMenuItem(shownMain(), "Help", "Display User Manual...");
        opener.awaitEnd(first);
        EXPECT_EQ(opener.arguments(),
                  std::vector<std::string>{"file://" + App::userManualFile.path()});
        EXPECT_EQ(dialogs.messages().size(), 2u);
    }
    testsupport::FakeOpener opener("exit 0");
    testsupport::SystemDesktop system;
    testsupport::chooseMenuItem(shownMain(), "Help", "Quillon Software website...");
    const pid_t first = opener.awaitEnd();
    testsupport::chooseMenuItem(shownMain(), "Help", "Display User Manual...");
    opener.awaitEnd(first);
    EXPECT_EQ(opener.arguments(), std::vector<std::string>{"file://" + App::userManualFile.path()});
    EXPECT_EQ(dialogs.messages().size(), 2u) << "nothing more is said";
    EXPECT_TRUE(desktop.urls.empty() && desktop.files.empty()) << "the system's desktop took them";
}

// A click hands the address to the opener and the window answers at once:
// the opener here waits for a file that the test makes only once the click
// has returned (a bound of its own ends it otherwise). Its status is still
// heard: once it ends, on the event loop, a failure shows the box.
TEST_F(HelpAddressesTest, TheWindowAnswersWhileTheOpenerRunsAndHearsItsStatusAfter) {
    store({});
    struct Case {
        const char* what;
        int status;
        bool told;
    };
    const Case cases[] = {{"the browser took it", 0, false}, {"nothing took it", 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempFolder gate;
        const std::string release = gate.child("release").path();
        testsupport::FakeOpener opener("i=0; while [ ! -e '" + release +
                                       "' ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done; "
                                       "exit " +
                                       std::to_string(c.status));
        // Longer than any run here: the opener's own status decides.
        testsupport::SystemDesktop system(120000);
        const size_t before = dialogs.messages().size();
        if (c.told) dialogs.expectMessage(notOpened(MakerAddresses::kHomePage));
        testsupport::chooseMenuItem(shownMain(), "Help", "Quillon Software website...");
        const pid_t pid = opener.process();
        ASSERT_GT(pid, 0);
        EXPECT_TRUE(testsupport::isRunning(pid)) << "the click waited for the opener's end";
        EXPECT_EQ(dialogs.messages().size(), before) << "told before the opener ended";

        std::ofstream(release).put('\n');
        opener.awaitEnd();
        EXPECT_EQ(dialogs.messages().size(), before + (c.told ? 1 : 0));
    }
}

// Edit > Preferences... with Control and Shift held hands the preferences
// folder to the file manager instead of opening the window.
TEST_F(HelpAddressesTest, ThePreferencesFolderSaysWhenNothingOpensIt) {
    store({});
    MainWindow& main = shownMain();
    main.PrefFolderFolderItem = fw::FolderItem(folders.root());
    keys.held.control = true;
    keys.held.shift = true;
    testsupport::chooseMenuItem(main, "Edit", "Preferences...");
    EXPECT_EQ(desktop.files, std::vector<std::string>{folders.root()});
    EXPECT_TRUE(dialogs.messages().empty());

    desktop.succeeds = false;
    dialogs.expectMessage(notOpened(folders.root()));
    testsupport::chooseMenuItem(main, "Edit", "Preferences...");
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_FALSE(PreferencesDialog_ImplicitInstance().Visible());
}

}  // namespace
}  // namespace pickertest
