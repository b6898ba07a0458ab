// The floater's drop box and logo, used as a person does: a link dragged
// from a browser onto the drop box adds a service through the main window
// and the floater comes back afterwards; the logo opens the maker's page and
// shows the logo cursor under the mouse.
#include <gtest/gtest.h>

#include <QTest>

#include "delivery/delivery_fixture.h"
#include "delivery/floater_window.h"
#include "editing/add_service_dialog.h"
#include "editing/editing_state.h"
#include "mainwindow/maker_addresses.h"
#include "support/drop.h"

namespace {

class FloaterDropLogoTest : public deliverytest::DeliveryTest {
protected:
    ~FloaterDropLogoTest() override {
        Editing::isAddFromDropBox = false;
        Editing::isAddFromFloater = false;
    }
    FloaterWindow& shownFloater() {
        FloaterWindow& f = FloaterWindow_ImplicitInstance();
        f.Show();
        return f;
    }
    // The middle of a control, in the coordinates of its own widget, after
    // checking that nothing covers it there.
    static QPoint middleOf(fw::ui::Control& control) {
        QWidget* widget = control.widget();
        const QPoint center = widget->rect().center();
        QWidget* hit = widget->window()->childAt(widget->mapTo(widget->window(), center));
        EXPECT_TRUE(widget->isVisible());
        EXPECT_TRUE(hit == widget || widget->isAncestorOf(hit)) << "the control is covered";
        return center;
    }
};

TEST_F(FloaterDropLogoTest, ADroppedLinkOpensTheAddWindowAndTheFloaterComesBack) {
    FloaterWindow& f = shownFloater();
    bool mainShown = false, floaterShown = true;
    dialogs.onModal<AddServiceDialog>([&](AddServiceDialog& w) {
        mainShown = main().Visible();
        floaterShown = f.Visible();
        EXPECT_EQ(w.ServiceCategoryComboBox.Text(), "Bookmark");
        EXPECT_EQ(w.WebAddressField.Text(), "http:example.invalid");
        EXPECT_TRUE(Editing::isAddFromFloater);
        w.CancelButton.Push();
    });
    // No "://": a web address all the same, with no page to fetch.
    EXPECT_TRUE(testsupport::dropOn(
        f.DropCanvas, *testsupport::uriListDrag("# a comment\r\nhttp:example.invalid\r\n")));
    EXPECT_TRUE(mainShown) << "the add runs from the main window";
    EXPECT_FALSE(floaterShown);
    EXPECT_TRUE(f.Visible()) << "closing the add window brings the floater back";
    EXPECT_FALSE(main().Visible());
    EXPECT_FALSE(Editing::isAddFromDropBox);
}

TEST_F(FloaterDropLogoTest, OnlyTextAndLinksAreTaken) {
    FloaterWindow& f = shownFloater();
    EXPECT_FALSE(testsupport::dropOn(f.DropCanvas, *testsupport::dragOf("image/png", "PNG")));
    EXPECT_TRUE(dialogs.modalsRun().empty());
    EXPECT_TRUE(f.Visible());
}

TEST_F(FloaterDropLogoTest, TheLogoOpensTheMakersPageAndShowsItsCursor) {
    FloaterWindow& f = shownFloater();
    QWidget* logo = f.Canvas1.widget();
    const QPoint at = middleOf(f.Canvas1);
    QTest::mouseMove(&f, QPoint(140, 45));
    QTest::mouseMove(logo, at);
    EXPECT_EQ(logo->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(logo, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(desktop.urls, std::vector<std::string>{MakerAddresses::kHomePage});
    QTest::mouseMove(&f, QPoint(140, 45));
    EXPECT_EQ(logo->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(FloaterDropLogoTest, AMakersPageThatNothingOpensSaysSo) {
    FloaterWindow& f = shownFloater();
    desktop.succeeds = false;
    dialogs.expectMessage("The address \"" + std::string(MakerAddresses::kHomePage) +
                          "\" could not be opened: no web browser, mail program or viewer "
                          "took it.");
    QTest::mouseClick(f.Canvas1.widget(), Qt::LeftButton, Qt::NoModifier, middleOf(f.Canvas1));
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

}  // namespace
