// A user files a service with the service organiser, in the real Custodex
// on an Xvfb display of the test's own, driven only by X events: after the
// set-up and two services added, the organise button opens the organiser,
// "All" is chosen, one service is dragged onto the category "Bookmark" and
// the data file changes at once, while the organiser is still open; after
// Done, the main window's category "Bookmark" lists that service, and its
// password is copied from there.
//
// A failing run keeps its folder with pictures of the windows it passed
// through and of the screen.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "e2e/design_places.h"
#include "e2e/story_support.h"
#include "e2e/x_session.h"

namespace {

using e2e::DesignPlace;
using e2e::DesignWindow;
using e2e::Point;
using e2e::TopLevel;

constexpr const char* kMasterPassword = "Tall Oak 42!";
constexpr const char* kMoved = "Mailbox";
constexpr const char* kMovedPassword = "Wh1te-Horse?";
constexpr const char* kStays = "Bank";

class OrganiserStoryTest : public e2e::StoryTest {
protected:
    void prepare() override { ASSERT_NO_FATAL_FAILURE(start(CX_CUSTODEX_PROGRAM)); }

    // The middle of a list's row: below the list's frame, rows 19 high.
    static Point rowOf(const TopLevel& window, DesignWindow design, DesignPlace list, int row) {
        const int aboveContent = window.height - design.height;
        return {window.x + list.left + list.width / 2 - 20, window.y + aboveContent + list.top + 2 +
                                                                row * e2e::organiser::kRowHeight +
                                                                e2e::organiser::kRowHeight / 2};
    }

    std::string dataFileBytes() const { return e2e::fileBytes(desktopDataFolder() / "Prefs.txt"); }
};

TEST_F(OrganiserStoryTest, AServiceDraggedOntoACategoryIsSavedAtOnceAndShownAfterDone) {
    using namespace e2e;
    const std::optional<TopLevel> mainWindow = setUpMasterPassword("Custodex", kMasterPassword);
    ASSERT_TRUE(mainWindow);
    ASSERT_NO_FATAL_FAILURE(addService(*mainWindow, {kMoved, "alice", kMovedPassword}));
    ASSERT_NO_FATAL_FAILURE(addService(*mainWindow, {kStays, "alice", "Bl4ck Cat"}));

    // The organise button opens the organiser; "All" lists both services,
    // "Bank" first.
    click(*mainWindow, mainwin::kWindow, mainwin::OrganizeServiceButton);
    const std::optional<TopLevel> organiserWindow =
        waitForWindow(organiser::kTitle, organiser::kWindow, "the organiser");
    ASSERT_TRUE(organiserWindow);
    const RgbImage noServices =
        placePicture(*organiserWindow, organiser::kWindow, organiser::ServicesListbox);
    x_->click(rowOf(*organiserWindow, organiser::kWindow, organiser::CategoryListbox, 0));
    ASSERT_TRUE(waitForPlaceChange(*organiserWindow, organiser::kWindow, organiser::ServicesListbox,
                                   noServices, "the services list after \"All\""));
    const std::string before = dataFileBytes();
    ASSERT_FALSE(before.empty());

    // Mailbox (row 1) dragged onto "Bookmark" (row 1 of the categories).
    x_->drag(rowOf(*organiserWindow, organiser::kWindow, organiser::ServicesListbox, 1),
             rowOf(*organiserWindow, organiser::kWindow, organiser::CategoryListbox, 1));
    pollUntil([&] { return dataFileBytes() != before; });
    EXPECT_NE(dataFileBytes(), before) << "the drop was not written at once";
    picture("the organiser after the drop", *organiserWindow);

    click(*organiserWindow, organiser::kWindow, organiser::DoneButton);
    ASSERT_TRUE(waitUntilGone(*organiserWindow, "the organiser after Done"));

    // The main window's category "Bookmark" (the row after "All") lists the
    // moved service alone; its password is copied from there.
    ASSERT_NO_FATAL_FAILURE(
        choosePopupRow(*mainWindow, mainwin::kWindow, mainwin::CategoryPopupMenu, {"Down"}));
    ASSERT_TRUE(waitUntilSettled(*mainWindow, "the main window on Bookmark"));
    picture("the main window on Bookmark", *mainWindow);
    x_->pressKey("Shift_L");
    click(*mainWindow, mainwin::kWindow, mainwin::PasswordClipBButton);
    x_->releaseKey("Shift_L");
    EXPECT_TRUE(clipboardTextBecomes(kMovedPassword))
        << "the CLIPBOARD holds: " << clipboard("UTF8_STRING").value_or("(nothing)");
}

}  // namespace
