// The quick start window as designed: made hidden, its texts and buttons, the
// news check box unchecked; its close box and its Close button hide it and
// keep the check box.
#include "misc/quick_start_dialog.h"

#include <gtest/gtest.h>

#include <QTest>

#include "framework/text.h"
#include "support/widget_fixture.h"

namespace {

using QuickStartDesignTest = testsupport::WidgetTest;

TEST_F(QuickStartDesignTest, MadeHiddenWithItsTextsAndNoDefaultButton) {
    QuickStartDialog& w = QuickStartDialog_ImplicitInstance();
    EXPECT_FALSE(w.Visible());
    EXPECT_EQ(w.Title(), "Quick Start");
    EXPECT_EQ(w.Width(), 475);
    EXPECT_EQ(w.Height(), 400);
    // Equal minimum and maximum sizes are how Qt fixes a window's size, so the user cannot resize
    // it.
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_EQ(w.MyCloseButton.Caption(), "Close");
    EXPECT_EQ(w.GotoVideosButton.Caption(), "Go to tutorial videos");
    EXPECT_EQ(w.GetNewsOnLaunchCheckBox.Caption(), "Get Latest News On Launch");
    EXPECT_FALSE(w.GetNewsOnLaunchCheckBox.Value());
    // With neither a default nor a cancel button, Return and Escape have nothing to press.
    EXPECT_EQ(w.defaultButton(), nullptr);
    EXPECT_EQ(w.cancelButton(), nullptr);
    // Only the first 35 characters are compared, so the wording after them may change without
    // failing the test.
    EXPECT_EQ(fw::left(w.OpenManualMsgText.Text(), 35), "Watch the online tutorial videos to");
    EXPECT_EQ(fw::left(w.LaunchInfoText.Text(), 23), "When Custodex launches,");
    const std::vector<std::string> paragraphs =
        fw::splitFields(w.StaticText2.Text(), fw::CR + fw::CR);
    // Must stop the test on a wrong count, since paragraphs[2] would otherwise be read past the
    // end.
    ASSERT_EQ(paragraphs.size(), 3u);
    EXPECT_EQ(paragraphs[2],
              "It is strongly recommended that you include the Custodex preferences in your "
              "regular data backup. See user manual for details.");
    EXPECT_EQ(w.MyCloseButton.widget()->geometry(), QRect(375, 357, 80, 25));
    EXPECT_EQ(w.GetNewsOnLaunchCheckBox.widget()->geometry(), QRect(41, 161, 240, 20));
}

TEST_F(QuickStartDesignTest, CloseBoxHidesTheWindowAndKeepsTheCheckBox) {
    QuickStartDialog& w = QuickStartDialog_ImplicitInstance();
    w.GetNewsOnLaunchCheckBox.setValue(true);
    w.Show();
    EXPECT_TRUE(w.Close());
    EXPECT_FALSE(w.Visible());
    QuickStartDialog& again = QuickStartDialog_ImplicitInstance();
    // The same address and a box still ticked show that the window was hidden, not made anew: a
    // new one starts unticked.
    EXPECT_EQ(&again, &w);
    EXPECT_TRUE(again.GetNewsOnLaunchCheckBox.Value()) << "still shows the preference it was given";
}

TEST_F(QuickStartDesignTest, TheCloseButtonHidesTheWindow) {
    QuickStartDialog& w = QuickStartDialog_ImplicitInstance();
    w.GetNewsOnLaunchCheckBox.setValue(true);
    w.Show();
    QWidget* button = w.MyCloseButton.widget();
    const QPoint at = button->rect().center();
    // QTest sends the click straight to the button, so it would work even with another widget
    // lying on top. Asking the window which child is at the button's centre catches that first.
    QWidget* hit = w.childAt(button->mapTo(&w, at));
    // A widget inside the button counts as a hit as well, since a click there still belongs to the
    // button.
    ASSERT_TRUE(hit == button || button->isAncestorOf(hit)) << "the button is covered";
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_FALSE(w.Visible());
    EXPECT_EQ(&QuickStartDialog_ImplicitInstance(), &w) << "hidden, not closed";
    EXPECT_TRUE(w.GetNewsOnLaunchCheckBox.Value());
}

}  // namespace
